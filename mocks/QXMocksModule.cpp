/*
 * Registers the mock subsystem's proxies and mediators on the facade by class name when the module
 * is registered, and removes every proxy and mediator when it is removed.
 */
#include "mocks/QXMocksModule.h"

QD_REGISTER_CLASS(QXMocksModule);

namespace {

constexpr const char* kProxies[] = {"QXMocksProxy", "QXMocksTimeProxy", "QXMocksExamHallProxy",
                                    "QXOnlineMockExamsResultsProxy", "QXMocksReferenceAnalyzeProxy"};

constexpr const char* kMediators[] = {"QXMocksPayMediator",
                                      "QXShortCutKeyMediator",
                                      "QXMocksMediator",
                                      "QXMocksDetailsMediator",
                                      "QXOnlineMockHallMediator",
                                      "QXOnlineMockExamsResultsMediator",
                                      "QXMocksReferenceAnalyzeMediator",
                                      "QXMocksAnalyzeDetailMediator"};

}  // namespace

void QXMocksModule::onRegister() {
    // Proxies go on before mediators, each group in the order its table lists it.
    for (const char* name : kProxies) registerProxyOfClass(name);
    for (const char* name : kMediators) registerMediatorOfClass(name);
}

void QXMocksModule::onRemove() {
    removeAllProxy();
    removeAllMediator();
}
