// The out-of-range message of the list operations.
#include "table/ListExtension.h"

namespace brisko {

const FastString& ListExtension::OutOfRangeMessage(int count, int index) {
    static FastString message(64);
    message.Set(u"リストの範囲を超えています！(ListCount : ", count, u", No : ", index, u")");
    return message;
}

}  // namespace brisko
