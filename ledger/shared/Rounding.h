#pragma once
#include <QString>

namespace qorva::ledger {

// The one money rounding of the ledger. It works on the decimal text of the value with at most
// nine fraction digits, not on the binary double: the digits past `places` are cut off and one
// unit of the last kept place is added when the first digit cut off is 5 or more. So 1.005 gives
// 1.01 at 2 places, and 2.3449 gives 2.34 (only the first digit cut off counts). A value with no
// more fraction digits than `places` comes back as its decimal text reads, so the noise of a sum
// of doubles goes (82940.7000000002 at 3 places gives 82940.7); at nine places or more it comes
// back unchanged. A negative value is rounded the same way on its magnitude and keeps its sign
// (-2.346 gives -2.35).
//
// A negative count of places is refused: the result is 0 and `refused` (when given) is set; the
// windows then show kInvalidCallMessage (see roundOrWarn in the GUI library).
double round_to_digits(double value, int places, bool *refused = nullptr);

// The value rounded as above to `places` (0 or more) and written as plain decimal text without
// trailing zeros: 0.456 at 2 places gives "0.46", 0.996 gives "1", 12.5 gives "12.5".
QString roundedText(double value, int places);

inline const QString kInvalidCallMessage = QStringLiteral("无效的过程调用或参数！");

} // namespace qorva::ledger
