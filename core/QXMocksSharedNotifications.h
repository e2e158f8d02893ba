// The names of the mock exams' notifications that folders below mocks/ post
// or hear: the application's background and foreground (the exam clock
// stops and starts with them), an in-app link to one mock's details, and
// the phone binding, which the sign-up asks the account screens for and
// which then goes on to the order or into the exam hall. The mock exams'
// own names are in mocks/QXMocksNotifications.h, which includes these.
// Each constant is named as its notification is, letter for letter.
#pragma once

// The application went to the background or came back: the hall stops or
// restarts its countdown.
inline constexpr const char* kMocksEnterBackgroundCheckTimerNotification =
    "kMocksEnterBackgroundCheckTimerNotification";
inline constexpr const char* kMocksEnterForegroundCheckTimerNotification =
    "kMocksEnterForegroundCheckTimerNotification";

// One mock's details (body: the online-mock record).
inline constexpr const char* kPushToOnlineMockDetailVcNotification = "kPushToOnlineMockDetailVcNotification";

// Enter the exam hall (body: the online-mock record).
inline constexpr const char* kMocksEnterTheExaminationRoomVCNotification =
    "kMocksEnterTheExaminationRoomVCNotification";

// Place the order of a paid mock ({"contact", "payType", "model"}).
inline constexpr const char* kGotoMocksPayNotification = "kGotoMocksPayNotification";

// Bind a telephone number before signing up (the order's body; type "1").
inline constexpr const char* kPushToUserUserBindTelphoneNumberVcNotification =
    "kPushToUserUserBindTelphoneNumberVcNotification";
