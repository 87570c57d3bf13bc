#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::app {

class VpnEngine;

// Steps of the proxy store's roads whose failure must not end the road; they are logged.
namespace proxy_store_steps {

// Whether the core runs; a core that cannot even be asked counts as stopped.
QCoro::Task<bool> coreRuns(std::shared_ptr<VpnEngine> engine);
// Runs a step; its failure is logged as "<what> failed: <reason>" and goes no further.
QCoro::Task<> quietly(QCoro::Task<> step, QString what);

} // namespace proxy_store_steps

} // namespace tervane::app
