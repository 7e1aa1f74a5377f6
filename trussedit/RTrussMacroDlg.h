// The truss macro dialog: the user picks one truss macro, edits its
// dimensions in a two-column grid and its options in the check and combo
// boxes the macro claims, and sees its picture. The same dialog is a plain
// dialog, a wizard page and the step of an AutoFrame area run, by its mode.
// It owns the listed macros until it closes; OK hands the chosen one to the
// caller and deletes the others.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/GuideDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "roofgen/RtmCornerDlg.h"
#include "views/ParsedEdit.h"

class CArchive;
class CKapDoc;
class CRAreaView;
class CRPlaneMacroBas;
class CRTrussMacroBas;

class CRTrussMacroDlg : public CGGuideDlg
{
public:
    enum { IDD = 257 };
    enum { GRID_ROWS = 15 };

    explicit CRTrussMacroDlg(CWnd* pParent = nullptr);
    ~CRTrussMacroDlg() override;

    void vSetMode(int nMode) { m_nKind = nMode; }
    void vSetStep(int nStep, int nSteps);
    // Takes over the macros; the given list is left empty.
    void vSetMacros(CObArray& aMacros);
    void vSetAutoFinish() { m_bAutoFinish = 1; }
    // After the run: the chosen macro, now the caller's; null when the list
    // is empty.
    CRTrussMacroBas* pGetSelectedMacro();

    // The document's record of the macros' dimension defaults.
    void vSerializeRecord(CArchive& ar, bool bWrittenByViewer);
    static void vCreateDefaults(CKapDoc* pDoc);
    static void vForgetChoices(CKapDoc* pDoc);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CRPlaneMacroBas* m_pSource = nullptr;
    CObject* m_pContext = nullptr;
    int m_nSourceIndex = 0;
    // The remembered selection of the process.
    static short s_nSelected;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSkip();
    afx_msg LRESULT lOnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT lOnGridChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT lOnGridKey(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRTrussMacroBas* pGetMacro(int i) const;
    CRTrussMacroBas* pShown() const { return pGetMacro(m_nSelected); }
    int nShownRows() const { return m_nFullLayout ? m_nFullRows : m_nCompactRows; }
    void vFillMacroList();
    void vSelectInitialMacro();
    void vDefineGrid();
    void vFillCombos();
    void vSettingsToControls();
    void vArrangeNavigation();
    void vShowMacro();
    int nReadGrid(CRTrussMacroBas* pMacro);
    void vShowControls();
    void vRefreshFlags();
    void vRefreshPicture();
    void vRefreshAfterChange(bool bFocusGrid);
    void vEnableFinish(bool bOn);
    void vRefreshMaxSpacing();
    void vChangeMacro(int nNew);
    void vStepMacro(bool bForward);
    // The rules by which one control enables others.
    void vApplyRule(int nControl, bool bClicked);
    void vOnSupportChanged(int nSide);
    void vOnEdgeChanged(int nSide);
    void vSetSidePicture(int nCombo);
    void vSetGridRow(int nRow, double dValue);
    void vOpenCornerDialog();
    void vDeleteMacros(int nKeep);

    int m_nFullLayout = 0;
    int m_nTrussAtGable = 0;
    CGSpread m_grid;
    CSpinButtonCtrl m_spin;
    short m_nMacroCount = 0;
    short m_nGridRows = GRID_ROWS;
    CObArray m_aMacros;
    short m_nSelected = 0;
    CGPicture m_macroPicture;
    CGPicture m_sourcePicture;
    int m_nCompactRows = 0;
    int m_nFullRows = 0;
    double m_dCheckColWidth = 0.0;
    CRAreaView* m_pAreaView = nullptr;
    BYTE m_bAutoFinish = 0;
    CParsedEdit m_wedgeLength;
    CRtmCornerDlg m_cornerDlg;
    CGPicture m_supportPicture[2];
    CGPicture m_edgePicture[2];
};
