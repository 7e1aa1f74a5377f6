// "Draw load area": each closed outline drawn in plan becomes a load area
// with the next free mark of the project default's pattern. And the
// command that takes trusses out of one load area's load: the user picks
// among the trusses it loads, Enter excludes them.
#pragma once

#include "commands/RCmdPolygon.h"
#include "commands/RCmdSel.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRLoadArea;

class CRCmdLoadArea : public CRCmdPolygon
{
    DECLARE_DYNAMIC(CRCmdLoadArea)
public:
    // 33119.
    explicit CRCmdLoadArea(UINT nId);

    void vShowObjectLayer() override;
    void vCreateObject() override;

    // Shared by every run; on at start, switched by "Display properties".
    static BOOL s_bShowProps;
};

// The mark of a new load area: the default area's pattern filled with the
// first number or letters no load area of the project carries.
CString strNextLoadAreaMark(CKapDoc* pDoc);

class CRCmdLoadAreaExclude : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdLoadAreaExclude)
public:
    // 33269, on the one selected load area.
    CRCmdLoadAreaExclude(UINT nID, CRLoadArea* pArea);

    void vOnEscape() override;
    void vOnExecute() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;
    bool bAccept(CRObject* pObject) override;
    void vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle) override;
    UINT nGetPromptId() override;

    CRLoadArea* m_pArea = nullptr;
    // The trusses the area loads and does not exclude yet.
    CRTrussAr m_aCandidates;

private:
    void vFillCandidates();
    // The area's stored list and place in it while an undo reloads them.
    int m_nAreaList = -1;
    INT_PTR m_nAreaIndex = -1;
};

// The exclude command on the selection's load area; none unless the
// selection is exactly one load area.
CRCommand* pStartLoadAreaExclude(UINT nId);
