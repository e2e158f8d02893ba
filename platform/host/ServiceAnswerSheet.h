// In a run with a window, a share or a social-login authorisation of the
// service stand-in asks the person at the screen: a sheet with "成功" and
// "取消" answers the service's request with success (200) or cancel (5052),
// so the roads after a share or a social login can be tried by hand.
#pragma once

namespace host {

void askThePersonForServiceAnswers();

}  // namespace host
