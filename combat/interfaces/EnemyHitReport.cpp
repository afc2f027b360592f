/*
 * Forwards a struck enemy to a single replaceable receiver by direct call, so the receiver has
 * finished when the report returns.
 */
#include "combat/interfaces/EnemyHitReport.h"

#include <utility>

namespace {

std::function<void(CharaBase&)>& Receiver() {
    static std::function<void(CharaBase&)> receiver;
    return receiver;
}

}  // namespace

void ReportEnemyHit(CharaBase& enemy) {
    if (Receiver()) Receiver()(enemy);
}

void SetEnemyHitReceiver(std::function<void(CharaBase&)> receiver) { Receiver() = std::move(receiver); }
