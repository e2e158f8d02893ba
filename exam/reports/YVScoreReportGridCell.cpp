/*
 * Holds only the grid cell's QD_REGISTER_UI_CLASS registration; the class itself is declared in
 * its header.
 */
#include "exam/reports/YVScoreReportGridCell.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVScoreReportGridCell);
