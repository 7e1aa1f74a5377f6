// Rows of copies of one member laid parallel to it: a number of copies at a
// centre spacing on the side the user clicks (trusses, lines and module
// lines), copies at a spacing up to a picked point, and copies spread
// evenly up to a picked point or the next parallel truss there. Each copy
// is an independent member; the command ends after one run.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"

class CGPointArray;
class CKapDoc;
class CObArray;
class CRObject;
class CRTruss;
class CRTrussAr;

class CRCmdTCAnt : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdTCAnt)
public:
    CRCmdTCAnt(CRObject* pSource, UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;
    bool bOfferObjectMenu(CRObject* pObject) override;

    // Whether the point lies left of the source's line.
    bool bIsLeftClick(const CGPoint& pt);
    // The middle of the truss's placement line or of the line's ends.
    CGPoint GetArrowPnt();
    // Draws the direction arrow in XOR: a second call takes it away.
    void vDrawDirArrow();
    void vCopy();
    void vCopyTrusses();
    void vCopyLines();
    void vCopyModuleLines();

    double m_dSpacing = 0.0;
    int m_nQuantity = 1;
    double m_dDirection = 0.0;
    CRObject* m_pSource = nullptr;
    WORD m_nSourceType = 0;
    CGPoint m_SourcePnt[2];
    bool m_bArrowShown = false;

    // The spacing last given to module lines, which are laid out on a grid
    // of their own rather than at the truss spacing.
    static double s_dModuleLineSpacing;

private:
    void vEraseArrow();
    // The line or module line copies, each moved on from the one before.
    void vCopyLineObjects(bool bModuleLines);
};

// Copies at a spacing from the source up to a picked point, with an end
// truss there on request.
class CRCmdTCArea : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdTCArea)
public:
    CRCmdTCArea(CRTruss* pSource, UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnTab() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;
    bool bOfferObjectMenu(CRObject* pObject) override;

    // The start and end points of the copies.
    void vGetCopyPnts(CGPointArray& aStart, CGPointArray& aEnd);
    virtual void vCopyTrusses();

    double m_dSpacing = 0.0;
    CGPoint m_EndPnt;
    CGPoint m_LastPnt;
    int m_bEndTruss = 0;
    CRTruss* m_pSource = nullptr;
    CGPoint m_SourcePnt[2];

protected:
    // The distributing command asks its own first question once it is made.
    struct CRNotStarted
    {
    };
    CRCmdTCArea(CRTruss* pSource, UINT nID, CRNotStarted);
    virtual UINT nSpacingPrompt() const;
    // The end-truss choice offered first at the picked point.
    virtual bool bPreselectEndTruss();
    virtual int nChoiceHeight() const { return 70; }
    // The input bar, the focus and the last point as before the choice.
    void vLeaveChoice();
    // The copies' wall marks, cassettes and views after a run.
    void vFinishCopies(CKapDoc* pDoc, CRTrussAr& aCopies, const CGPoint& ptSource);
};

// Copies spread evenly between the source and a picked point, or the
// parallel truss found there, at no more than a maximum spacing.
class CRCmdTCDist : public CRCmdTCArea
{
    DECLARE_DYNAMIC(CRCmdTCDist)
public:
    CRCmdTCDist(CRTruss* pSource, UINT nID);

    void vOnTab() override;
    bool bInUse(UINT nID) override;
    void vCopyTrusses() override;

protected:
    UINT nSpacingPrompt() const override;
    bool bPreselectEndTruss() override;
    int nChoiceHeight() const override { return 50; }
};

// The tool table's creators: the first selected object is the source and
// leaves the selection; none while nothing suitable is selected.
CRCommand* pCreateTrussCopyCommand(UINT nID);
