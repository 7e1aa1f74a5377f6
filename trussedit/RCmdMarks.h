// The trussmark commands: grouping selected trusses under one master's mark,
// giving them a new unique mark and type, renumbering marks in the order the
// user picks them, and sharing one truss's design data (its design file, its
// plates or its load combinations) with the designs of other marks.
#pragma once

#include "commands/RCmdSel.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "trussedit/MarkText.h"

class CKapDoc;
class CKapView;
class CRTruss;

// A mark command works on what the user sees: trusses and their marks are
// switched on in the active frame when either was off.
void vShowTrussesAndMarks();
void vClearActiveSelection();
void vUpdateActiveViews();

// Draws the trusses on the active plan view in one draw mode (0 normal,
// 1 highlighted, 6 master).
void vDrawTrussesInMode(const CObArray& aTrusses, int nMode);
void vDrawTrussInMode(CRTruss* pTruss, int nMode);
// The truss under the point of the view (the active one when none), picked
// with the group-mark filter; none when another kind or nothing is there.
CRTruss* pPickTrussAt(CKapView* pView, const CGPoint& pt);

// Gives the selected trusses the mark and design data of a master truss.
class CRCmdCollect : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdCollect)
public:
    explicit CRCmdCollect(UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowObject(CRObject* pObject) override;
    bool bAccept(CRObject* pObject) override;
    void vSelectAt(const CGPoint& pt) override;
    void vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle) override;
    UINT nGetPromptId() override;

    CRTruss* m_pMaster = nullptr;
    int m_nMasterNo = -1;

protected:
    // The copy commands build on the same picking without asking for a master.
    struct CRSourceGiven
    {
    };
    CRCmdCollect(UINT nID, CRSourceGiven);
    // The selection step of step 2: a press or release of the window or click.
    void vSelectionStep();
    void vStartAgain();
};

// Copies the source truss's design file over the design files of other marks.
class CRCmdCopyZqp : public CRCmdCollect
{
    DECLARE_DYNAMIC(CRCmdCopyZqp)
public:
    CRCmdCopyZqp(UINT nID, CRTruss* pSource);

    void vOnEscape() override;
    void vOnExecute() override;
    void vDo() override;
    bool bAccept(CRObject* pObject) override;
    virtual bool bAcceptTarget(CRTruss* pTruss);

protected:
    // The distinct marks of the selected trusses but the source's; the
    // selection is cleared.
    void vTakeTargets(CStringArray& aTargets);
    // Writes the design files of the source and the targets and hands the
    // design program "source|target|..." with the command code.
    void vSendDesignNames(int nZolCode);
};

// The truss design program copies the source's plates onto the targets.
class CRCmdCopyPlate : public CRCmdCopyZqp
{
    DECLARE_DYNAMIC(CRCmdCopyPlate)
public:
    CRCmdCopyPlate(UINT nID, CRTruss* pSource);

    void vOnExecute() override;
    bool bAcceptTarget(CRTruss* pTruss) override;
};

// The truss design program copies the source's load combinations.
class CRCmdCopyThing : public CRCmdCopyZqp
{
    DECLARE_DYNAMIC(CRCmdCopyThing)
public:
    CRCmdCopyThing(UINT nID, CRTruss* pSource, int nZolCode);

    void vOnExecute() override;
    // Only designed trusses can take over the design's data, as for plates.
    bool bAcceptTarget(CRTruss* pTruss) override;

    int m_nZolCode = 48;
};

// Gives the selected trusses a new mark and member type.
class CRCmdUnique : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdUnique)
public:
    explicit CRCmdUnique(UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnTab() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnInputSelChange() override;
    UINT nGetPromptId() override;

    // The flat type index chosen in the type list; -1 without one.
    int nGetSelectedType() const;

private:
    void vFillTypeList();
};

// Renumbers trussmarks in the order their trusses are picked.
class CRCmdLittOrder : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdLittOrder)
public:
    explicit CRCmdLittOrder(UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnStepBack() override;
    void vOnTab() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    virtual void vDrawNewMark(CRDrawContext* pContext, CRTruss* pTruss, const CString& strText);
    // Where a new mark of the world width and height starts on the truss,
    // and the angle it reads at.
    static CGPoint GetNewMarkPnt(CRTruss& truss, double dWidth, double dHeight, double& dAngle);
    // The mark field gets the first mark of the active frame's truss list.
    void vResetStartMark();

    CRMarkPairs m_aOrder;
    CStringArray m_aNewMarks;

private:
    void vPick(const CGPoint& pt);
    void vDrawEntry(CDC* pDC, CRDrawContext* pContext, INT_PTR i);
    void vRedrawAll();
};

// The answer of the overwrite question for one target's design file: IDYES
// (also when nothing was asked), IDNO, IDCANCEL or the box's All.
int nAskCopyDesignFile(const CString& strSource, const CString& strTarget, bool bAsk, bool bOneTarget, UINT nCmdID);

// Copies the source design over the design files of the target marks,
// asking before an existing file is replaced.
void vCopyDesignToMarks(CKapDoc* pDoc, UINT nCmdID, const CString& strSourcePath, const CStringArray& aSourceNames,
                        const CStringArray& aSourceDataFiles, const CStringArray& aTargetMarks, bool bAsk);

// The copy commands of the tool table: the first selected truss is the
// source; none without a selected truss.
CRCommand* pCreateCopyPlateCommand(UINT nID);
CRCommand* pCreateCopyLoadCombinationsCommand(UINT nID);
// The design-file copy: only when every selected truss carries one mark.
CRCommand* pCreateCopyDesignCommand(UINT nID);
