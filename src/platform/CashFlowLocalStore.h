#pragma once

#include "engine/core/Log.h"
#include "engine/device/LocalBillingService.h"
#include "platform/CashFlowDataManager.h"

#include <memory>
#include <string>
#include <utility>

// The local store that a local run's configuration asks for ("fake_store"). Only the client of local runs and the
// tests include this, and link the store's library (engine_local_store) with it: a shipped client holds neither, so
// no edited configuration can make it sell through a store that asks for no payment.
struct CashFlowLocalStore {
    // The store the endpoints ask for, its orders numbered after `orderPrefix` and its purchases not yet consumed
    // kept in `keptFile` (empty: in memory only); none without "fake_store".
    static std::shared_ptr<engine::device::BillingService> Make(const CashFlowEndpoints& endpoints,
                                                                std::string orderPrefix, std::string keptFile = {}) {
        if (!endpoints.FakeStore) return nullptr;
        engine::logf(engine::LogLevel::Info, "CashFlowDataManager", "purchases go to the local store ({} products)",
                     endpoints.FakeStoreProducts.size());
        return std::make_shared<engine::device::LocalBillingService>(engine::device::LocalBillingService::Config{
            endpoints.FakeStoreProducts, std::string(CashFlowEndpoints::PACKAGE_NAME), std::move(orderPrefix),
            std::move(keptFile)});
    }
};
