// "Insert image": a first corner, the picture file, and a second corner
// that gives the picture's width; the picture keeps its proportions and
// hangs from the upper edge of the dragged rectangle. Pictures lie in the
// bottom drawing list, beneath the other drawing objects.
#pragma once

#include "commands/RCommand.h"

class CRImageRect;

class CRCmdImageRect2Pnt : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdImageRect2Pnt)
public:
    explicit CRCmdImageRect2Pnt(UINT nId);
    ~CRCmdImageRect2Pnt() override;

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vDrawRubberBand() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // The picture's height for a width: whole world units, towards zero.
    static double dHeightForWidth(double dWidth, float fAspect);

    CRImageRect* m_pPending = nullptr;
    float m_fAspect = 0.0f;
    CGPoint m_ptFirst;
    CGPoint m_ptSecond;
    CGPoint m_ptSavedLast;

    // A page of the PDF file rendered to a picture file beside it, which
    // strPath then names; false when no page was rendered (the library is
    // missing or the user cancelled the page choice).
    static bool bImportPdfPage(CString& strPath);

private:
    void vPlace();
    void vDropPending();
};
