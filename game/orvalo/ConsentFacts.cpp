/*
 * Copies the consent gate's answers into a plain value at the moment of the call, so a later
 * change at the gate needs a new call.
 */
#include "game/orvalo/ConsentFacts.h"

#include "game/app/BootUp.h"
#include "game/privacy/PrivacyPolicy.h"

namespace game::orvalo {

ConsentFacts ConsentFacts::fromGate() {
    if (!BootUp::exists()) return {};
    const BootUp& gate = BootUp::instance();
    ConsentFacts facts;
    facts.hasGate = true;
    facts.isIBA = gate.isIBA();
    facts.advertiserId = gate.advertiserId().value_or("");
    privacy::Value age = privacy::PrivacyPolicy::INS().getGlobalValue("int_age");
    if (!age.isNull()) facts.age = age.text();
    return facts;
}

}  // namespace game::orvalo
