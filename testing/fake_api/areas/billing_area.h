#pragma once

#include "shared/json/json.h"

#include <QList>

namespace tervane::testing {

// Canned data of the billing endpoints: the sample account's balance, operations, payment
// systems, price table and partner programme. Tests may change it before asking.
struct FakeBillingArea {
    FakeBillingArea();

    // As the web API sends them: the balance in hundredths, the partner balance in units.
    double balanceHundredths = 125050;
    double partnerBalance = 7;
    shared::Json operations = shared::Json::array();
    shared::Json paymentMethods = shared::Json::array();
    shared::Json priceTable = shared::Json::object();
    shared::Json partnerInfo = shared::Json::object();
    shared::Json partnerCoupons = shared::Json::array();
    bool canCreateCoupon = true;
    qint64 nextCouponId = 10;
    // Bodies of the payment, order and renewal requests, in order.
    QList<shared::Json> payments;
    QList<shared::Json> orders;
    QList<shared::Json> renewals;
};

} // namespace tervane::testing
