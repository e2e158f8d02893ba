/*
 * Registers the action bar row's class so its scene can make it.
 */
#include "video/QXVideo_DetailCommandCell.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailCommandCell);
