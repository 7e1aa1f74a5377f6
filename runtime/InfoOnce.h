// An information that a project shows only until the user says enough.
#pragma once

class CKapDoc;
class CString;

// Nothing when the project's setting is not 0; otherwise the message with a
// do-not-show-again box, whose tick sets the setting to 1.
void vShowInfoOnce(CKapDoc* pDoc, int nSetting, const CString& strMessage);
