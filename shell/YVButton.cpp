/*
 * Only registers YVButton as a UI class; its fields are in the header.
 */
#include "shell/YVButton.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVButton);
