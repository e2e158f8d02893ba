/*
 * Registers the empty score-sheet footer; the view has no code of its own beyond its constructors.
 */
#include "mocks/sheet/QXScoreListFootView.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(QXScoreListFootView);
