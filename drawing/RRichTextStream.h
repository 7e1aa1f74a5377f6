// Text into and out of a rich-edit control as a string: what the rich
// texts and their editor stream.
#pragma once

#include "platform/afx/AfxString.h"

class CRichEditCtrl;

// nFormat: SF_RTF or SF_TEXT, with SFF_SELECTION to replace the selection.
void vStreamRtfIn(CRichEditCtrl& ctrl, const CString& strText, int nFormat = 0x0002);
CString strStreamRtfOut(CRichEditCtrl& ctrl, int nFormat = 0x0002);
