// The section commands: "Draw section line" draws a section line through
// the roof, lets the user pick the trusses it cuts and shows their section
// view; the generate command shows the view of an existing section line for
// newly picked trusses.
#pragma once

#include "commands/RCmdSel.h"
#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CKapView;
class CObArray;
class CRObject;
class CRRoofSection;

// Both section commands pick trusses only, by a click or a window.
class CRCmdTrussSel : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdTrussSel)
public:
    explicit CRCmdTrussSel(UINT nID) : CRCmdSel(nID) {}

    void vSelectAt(const CGPoint& pt) override;
    void vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle) override;
};

class CRCmdRoofSection : public CRCmdTrussSel
{
    DECLARE_DYNAMIC(CRCmdRoofSection)
public:
    // 33116.
    explicit CRCmdRoofSection(UINT nID);

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    void vSetCurPos(const CGPoint& pt) override;
    void vOnEscape() override;
    void vOnExecute() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    UINT nGetPromptId() override;

    // The new line from the picked trusses, after its properties dialog;
    // then the next section line is asked for.
    void vCreateSection();

    CGPoint ptStart;
    CGPoint ptEnd;

private:
    void vDrawPreview();
    void vRestart();
};

class CRCmdGenerateSection : public CRCmdTrussSel
{
    DECLARE_DYNAMIC(CRCmdGenerateSection)
public:
    // 33195, on the one selected section line.
    CRCmdGenerateSection(UINT nID, CRRoofSection* pSection);

    void vOnEscape() override;
    void vOnExecute() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;
    UINT nGetPromptId() override;

    CRRoofSection* m_pSection = nullptr;

private:
    // The line's place among the project's section lines while an undo
    // reloads them.
    INT_PTR m_nSectionIndex = -1;
};

// The picking of both commands: only trusses join or leave the selection.
// The object nearest the point is toggled when it is a truss; it is returned
// whatever it is.
CRObject* vSelectTrussAt(CKapView* pView, const CGPoint& pt, CObArray& aSelected, CObArray& aDeselected);
// The trusses in the window join the selection, crossing when dragged from
// right to left; false when nothing changed.
bool vSelectTrussesInWindow(CKapView* pView, const CGRect& rcWindow, bool bCrossing, CObArray& aSelected,
                            CObArray& aDeselected);

// The label of a new section line: the settings' start label unless a line
// carries it already, else the first free letter from it on.
CString strNextSectionLabel(CKapDoc* pDoc);

// The generate command on the selection's section line; the selection is
// emptied, and nothing starts unless it held exactly one section line.
CRCommand* pStartGenerateSection(UINT nId);
