// The utility library's QR-code picture: the user types the text to encode
// and the library writes the picture file.
#pragma once

#include "platform/afx/AfxString.h"

// Asks for the text; on OK with a text that fits a QR code, strPath becomes
// the path of the picture file written. Cancel, an empty text or a failure
// leaves strPath as it was given (the callers pass an empty one).
void GetQRCodeImage(CString& strPath);

namespace BrelUtils {
// The template id of the text dialog and the id of its text field.
enum : unsigned { IDD_QRCODE_TEXT = 31101, IDC_QRCODE_TEXT = 1001 };
} // namespace BrelUtils
