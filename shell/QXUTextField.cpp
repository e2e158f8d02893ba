#include "shell/QXUTextField.h"

QD_REGISTER_INIT_CLASS(QXUTextField);
