/*
 * Passes a string into a rich-edit control and collects one from it through the control's stream
 * callbacks; the cookie is the address of a local variable, which works because StreamIn and
 * StreamOut return only after their last callback.
 */
#include "drawing/RRichTextStream.h"

#include <algorithm>
#include <cstring>

#include "platform/afx/ui/AfxCtrl.h"

namespace kvrichstream
{
struct CSource
{
    const CString& str;
    int nDone;
};

DWORD CALLBACK ReadFromString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* p = reinterpret_cast<CSource*>(dwCookie);
    // With 10 bytes left and a buffer of 4, the calls hand over 4, 4, 2 and then 0 bytes, and the
    // 0 ends the stream.
    const int n = std::min<int>((int)cb, p->str.GetLength() - p->nDone);
    if (n > 0)
        memcpy(pbBuff, (LPCSTR)p->str + p->nDone, (size_t)n);
    p->nDone += std::max(n, 0);
    *pcb = std::max(n, 0);
    return 0;
}

DWORD CALLBACK WriteToString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* p = reinterpret_cast<CString*>(dwCookie);
    *p += CString((LPCSTR)pbBuff, (int)cb);
    *pcb = cb;
    return 0;
}
} // namespace kvrichstream

void vStreamRtfIn(CRichEditCtrl& ctrl, const CString& strText, int nFormat)
{
    kvrichstream::CSource source{strText, 0};
    EDITSTREAM es{(DWORD_PTR)&source, 0, kvrichstream::ReadFromString};
    ctrl.StreamIn(nFormat, es);
}

CString strStreamRtfOut(CRichEditCtrl& ctrl, int nFormat)
{
    CString strOut;
    EDITSTREAM es{(DWORD_PTR)&strOut, 0, kvrichstream::WriteToString};
    ctrl.StreamOut(nFormat, es);
    return strOut;
}
