// Whether a hand-in's answer says that its sitting is handed in already:
// the server kept an earlier hand-in of it, one whose answer never reached
// the application (a time-out, a kill), and refuses this one ("2010",
// "您已交卷，请勿重复提交"). Such a sitting is handed in: the exam hall and the
// timed tests and papers end it as after an accepted hand-in, and never
// offer to hand it in again.
#pragma once

#include "core/ServerAnswer.h"

bool saysHandedInAlready(const ServerAnswer& answer);
