// Processor faults as framework exception objects, and the exceptions with
// which a drawing object stops its own drawing.
#pragma once

#include "platform/afx/AfxException.h"
#include "platform/win32/WinCrash.h"
#include "platform/win32/WinTypes.h"

class CSeException : public CException
{
    DECLARE_DYNAMIC(CSeException)
public:
    CSeException(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers);
    ~CSeException() override;

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    int ReportError(UINT nType = 0, UINT nMessageID = 0) override;
    // "Exception NAME (0x........) at address 0x........."; for a code the
    // table lacks "Unknown exception." and 0.
    int strGetDescription(CString& strDescription) const;

    UINT m_nSeCode;
    EXCEPTION_POINTERS* m_pExcPointers;
};

// The name of a structured-exception code, or null when it has none.
LPCTSTR pszSeCodeName(UINT nSeCode);

// The translator of processor faults. A fault that leaves the process in an
// unknown state (access violation, stack overflow, page or instruction
// faults) is written to the crash log and ends the program: carrying on
// from it would let a half-read project pass as a file error. Every other
// code is thrown as a CSeException made with new.
void vSeTranslator(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers);
// True for the codes the translator ends the program on.
bool bIsFatalSeCode(UINT nSeCode);

class DrawingException
{
public:
    virtual ~DrawingException() = default;
};

// Thrown by a text object that cannot draw itself; the drawing pass records
// the rectangle as undrawn and goes on with the next object.
class TextDrawingException : public DrawingException
{
public:
    TextDrawingException(int32_t nSource, const RECT& rcText);
    int32_t m_nSource;
    RECT m_rcText;
};

class CGPoint;
// A text's box as the rectangle of a TextDrawingException: the box of the
// width and height whose top-left corner is at the point, turned by the
// angle (degrees), taken by its extent in x and y.
[[noreturn]] void vThrowRotatedTextBox(const CGPoint& ptCorner, double dWidth, double dHeight, double dAngle);

// A drawing pass in progress; nested passes look at the flag.
struct CRDrawPassContext
{
    bool m_bInPass = false;
};

class CRDrawPassGuard
{
public:
    explicit CRDrawPassGuard(CRDrawPassContext* pContext);
    ~CRDrawPassGuard();
    CRDrawPassGuard(const CRDrawPassGuard&) = delete;
    CRDrawPassGuard& operator=(const CRDrawPassGuard&) = delete;
    // Clears the flag and hands the context back; the guard then holds none.
    CRDrawPassContext* pRelease();

private:
    CRDrawPassContext* m_pContext;
};
