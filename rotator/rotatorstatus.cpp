// Hamlib's codes as the window words them: only its header is needed, so the program words a fault
// without the module, and the module words its own the same way.
#include <hamlib/rig.h>

#include <cstdlib>

#include "rotator/faulttexts.h"
#include "rotator/rotator.h"

namespace rotator {

bool Status::ConnectionLost() const {
    switch (Code) {
        case RIG_EIO:
        case RIG_ETIMEOUT:
        case RIG_EPROTO:
        case RIG_BUSERROR:
        case RIG_EPOWER: return true;
        default: return false;
    }
}

Fault ErrorFault(int code, const std::string& device) {
    switch (std::abs(code)) {
        case RIG_OK: return {};
        case RIG_EIO:
        case RIG_BUSERROR: return {kNoConnection, device};
        case RIG_ETIMEOUT: return {kNoAnswer, device};
        case RIG_EPROTO: return {kGarbled, device};
        case RIG_BUSBUSY: return {kBusy, device};
        case RIG_ECONF: return {kBadSetting, device};
        case RIG_EINVAL: return {kBadRequest, device};
        case RIG_EDOM: return {kOutOfDomain};
        case RIG_ENIMPL:
        case RIG_ENAVAIL: return {kUnsupported};
        case RIG_ERJCTED: return {kRejected};
        case RIG_EPOWER: return {kPoweredOff};
        case RIG_ENOMEM: return {kNoMemory};
        default: return {kHamlibError, std::to_string(std::abs(code))};
    }
}

}  // namespace rotator
