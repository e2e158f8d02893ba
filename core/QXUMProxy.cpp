#include "core/QXUMProxy.h"

QD_REGISTER_CLASS(QXUMProxy);

void QXUMProxy::UMSetUp(const fnd::Value&) {}

void QXUMProxy::collectHistoryMessage(const fnd::Value& message) { mHistroyMessageMap = message; }

void QXUMProxy::showPushMessage() {}

void QXUMProxy::UMdidReceiveRemoteNotification(const fnd::Value&) {}
