// In a run with a window, the service stand-ins ask the person at the screen:
//   - a share or a social-login authorisation: a sheet with "成功" and "取消"
//     answers with success (200) or cancel (5052);
//   - a payment (WeChat Pay, Alipay): a sheet titled with what is being paid,
//     with "支付", "支付失败" and "取消", answers paid, failed or cancelled;
// so the roads after a share, a social login or a payment can be tried by
// hand (a script taps the same buttons).
#pragma once

namespace host {

void askThePersonForServiceAnswers();
// The payment sheet alone (a scripted run without a window uses it too).
void askThePersonForPaymentAnswers();

}  // namespace host
