// "Edit load transfer": for one support of a truss the user names the truss
// that carries its load, or with Enter that no truss does. The choice
// overrides the automatic load transfer; the command repeats until Escape
// at the support click.
#pragma once

#include "commands/RCommand.h"
#include "loads/RSelectSupportDlg.h"

class CKapDoc;
class CRTruss;

class CRCmdManLoadTransfer : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdManLoadTransfer)
public:
    // 33110.
    explicit CRCmdManLoadTransfer(UINT nId);

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vOnEscape() override;
    void vOnExecute() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnDocRestored() override;
    void vAfterDocRestored() override;

    // The transferring supports within their width of the point, each with
    // the member that carries it now.
    static void vFindSupportsAt(CKapDoc* pDoc, const CGPoint& P, int nLevelFilter, CRSupportDlgDataAr& aFound);
    // The candidate the click means: the only one, the only one whose
    // footprint holds the point, or the user's choice; -1 for none.
    static int nChooseSupport(const CRSupportDlgDataAr& aFound, const CGPoint& P);
    // Whether the truss can take the support's load.
    bool bIsValidCarrier(CKapDoc* pDoc, CRTruss* pCarrier);

    CRTruss* m_pSource = nullptr;
    int m_nSupport = 0;
    int m_nSavedNo = -1;

private:
    void vPickSupport(const CGPoint& P);
    void vPickCarrier(const CGPoint& P);
    // The support's load to the carrier or, without one, to no truss.
    void vSetTransfer(CRTruss* pCarrier);
    void vStartOver();
};
