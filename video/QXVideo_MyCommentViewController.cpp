#include "video/QXVideo_MyCommentViewController.h"

QD_REGISTER_SCREEN(QXVideo_MyCommentViewController);
