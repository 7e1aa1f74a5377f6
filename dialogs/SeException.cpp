#include "dialogs/SeException.h"

#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/CrashLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CSeException, CException)

namespace kvSeException {

struct SeCodeName
{
    UINT nCode;
    LPCTSTR pszName;
};

const SeCodeName g_aCodeNames[] = {
    {0x80000001u, "GUARD_PAGE"},
    {0x80000002u, "DATATYPE_MISALIGNMENT"},
    {0x80000003u, "BREAKPOINT"},
    {0x80000004u, "SINGLE_STEP"},
    {0xC0000005u, "ACCESS_VIOLATION"},
    {0xC0000006u, "IN_PAGE_ERROR"},
    {0xC0000008u, "INVALID_HANDLE"},
    {0xC000001Du, "ILLEGAL_INSTRUCTION"},
    {0xC0000025u, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026u, "INVALID_DISPOSITION"},
    {0xC000008Cu, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008Du, "FLT_DENORMAL_OPERAND"},
    {0xC000008Eu, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, "FLT_INEXACT_RESULT"},
    {0xC0000090u, "FLT_INVALID_OPERATION"},
    {0xC0000091u, "FLT_OVERFLOW"},
    {0xC0000092u, "FLT_STACK_CHECK"},
    {0xC0000093u, "FLT_UNDERFLOW"},
    {0xC0000094u, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095u, "INT_OVERFLOW"},
    {0xC0000096u, "PRIV_INSTRUCTION"},
    {0xC00000FDu, "STACK_OVERFLOW"},
};

} // namespace kvSeException

LPCTSTR pszSeCodeName(UINT nSeCode)
{
    for (const kvSeException::SeCodeName& e : kvSeException::g_aCodeNames)
        if (e.nCode == nSeCode)
            return e.pszName;
    return nullptr;
}

CSeException::CSeException(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers)
    : CException(TRUE), m_nSeCode(nSeCode), m_pExcPointers(pExcPointers)
{
}

CSeException::~CSeException() = default;

int CSeException::strGetDescription(CString& strDescription) const
{
    LPCTSTR pszName = pszSeCodeName(m_nSeCode);
    if (!pszName) {
        strDescription = "Unknown exception.";
        return 0;
    }
    const void* pAddress = m_pExcPointers && m_pExcPointers->ExceptionRecord
                               ? m_pExcPointers->ExceptionRecord->ExceptionAddress
                               : nullptr;
    // The address keeps the 32-bit program's eight digits; a 64-bit address
    // simply shows all of its digits.
    strDescription.Format("Exception %s (0x%.8x) at address 0x%.8llx.", pszName, unsigned(m_nSeCode),
                          (unsigned long long)(uintptr_t)pAddress);
    return 1;
}

BOOL CSeException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString strDescription;
    strGetDescription(strDescription);
    if (UINT(strDescription.GetLength()) < nMaxError) {
        memcpy(lpszError, (LPCTSTR)strDescription, size_t(strDescription.GetLength()) + 1);
        return TRUE;
    }
    if (lpszError && nMaxError > 0)
        lpszError[0] = 0;
    return FALSE;
}

int CSeException::ReportError(UINT nType, UINT nMessageID)
{
    CString strDescription;
    strGetDescription(strDescription);
    return AfxMessageBox(strDescription, nType, nMessageID);
}

bool bIsFatalSeCode(UINT nSeCode)
{
    switch (nSeCode) {
    case 0xC0000005u: // access violation
    case 0xC0000006u: // in-page error
    case 0xC000001Du: // illegal instruction
    case 0xC0000025u: // non-continuable
    case 0xC0000096u: // privileged instruction
    case 0xC00000FDu: // stack overflow
        return true;
    }
    return false;
}

void vSeTranslator(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers)
{
    if (bIsFatalSeCode(nSeCode)) {
        vLogCrash(pExcPointers, nullptr);
        std::_Exit(255);
    }
    throw new CSeException(nSeCode, pExcPointers);
}

TextDrawingException::TextDrawingException(int32_t nSource, const RECT& rcText) : m_nSource(nSource), m_rcText(rcText)
{
}

void vThrowRotatedTextBox(const CGPoint& ptCorner, double dWidth, double dHeight, double dAngle)
{
    const CGPoint p1 = ptPolarPnt(ptCorner, dWidth, dAngle);
    const CGPoint p2 = ptPolarPnt(p1, dHeight, dAngle - 90.0);
    const CGPoint p3 = ptPolarPnt(p2, dWidth, dAngle + 180.0);
    double x0 = ptCorner.x, x1 = ptCorner.x, y0 = ptCorner.y, y1 = ptCorner.y;
    for (const CGPoint& p : {p1, p2, p3})
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    throw TextDrawingException(0, RECT{(LONG)x0, (LONG)y0, (LONG)x1, (LONG)y1});
}

CRDrawPassGuard::CRDrawPassGuard(CRDrawPassContext* pContext) : m_pContext(pContext)
{
    if (m_pContext)
        m_pContext->m_bInPass = true;
}

CRDrawPassGuard::~CRDrawPassGuard() { pRelease(); }

CRDrawPassContext* CRDrawPassGuard::pRelease()
{
    CRDrawPassContext* pContext = m_pContext;
    if (pContext)
        pContext->m_bInPass = false;
    m_pContext = nullptr;
    return pContext;
}
