/*
 * Registers the cell class by name so that the interface description's prototype can create it.
 */
#include "account/YVZhangHuSafeTableViewCell.h"

QD_REGISTER_UI_CLASS(YVZhangHuSafeTableViewCell);
