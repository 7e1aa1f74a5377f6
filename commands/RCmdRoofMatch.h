// Roof surfaces brought to a wall and matched to each other: the level of
// one selected surface set against the wall the user points at, and the
// pitch or base height of one surface copied to others the user selects.
#pragma once

#include "commands/RCmdSel.h"
#include "core/GPoint.h"

class CRRoofSurface;
class CRRoofZHeightToWallDlg;
class CRSelAr;
class CRWall;

class CRCmdChangeZLevelToWall : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdChangeZLevelToWall)
public:
    // Takes ownership of the selection copy.
    CRCmdChangeZLevelToWall(UINT nID, CRSelAr* pSelection);
    ~CRCmdChangeZLevelToWall() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bAllowUndo() override;

    virtual CRWall* pFindWall(const CGPoint& pt);
    virtual void vRunDialog();
    virtual void vUpdateDocument();

    CRSelAr* pSel = nullptr;
    CRRoofSurface* pSurface = nullptr;
    CGPoint ptPicked;
    CRWall* pWall = nullptr;
    CRRoofZHeightToWallDlg* pDlg = nullptr;
    int nDlgResult = -1;
    // 0 pitch, 1 end height, 2 all.
    int nMatchMode = 2;
};

class CRCmdRoofPlaneMatch : public CRCmdClassSel
{
    DECLARE_DYNAMIC(CRCmdRoofPlaneMatch)
public:
    enum { MODE_PITCH = 0, MODE_END_HEIGHT = 1, MODE_ALL = 2 };
    CRCmdRoofPlaneMatch(UINT nID, CRRoofSurface* pReference, int nMode);
    ~CRCmdRoofPlaneMatch() override = default;

    void vOnExecute() override;
    UINT nGetPromptId() override;

    virtual void vApply();
    virtual void vUpdateDocument();
    virtual bool bGetStoreUndo();
    virtual void vSetStoreUndo(BYTE bStore);

    int nMatchMode = MODE_ALL;
    CRRoofSurface* pReference = nullptr;
    BYTE bStoreUndo = 1;
};
