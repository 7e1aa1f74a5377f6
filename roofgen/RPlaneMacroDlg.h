// Dialog 223 "Roof surface macro": offers the roof plane macros one at a
// time with their picture and dimensions, lets the user step through them,
// edit dimensions and options, and choose one. It also stores the macros'
// default dimensions in the project file.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/GuideDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <memory>
#include <vector>

class CArchive;
class JsonObject;
struct KvXamlEventArgs;
class CKapDoc;
class CRPlaneMacroBas;
class CRXamlIslandHost;
class IKvXamlElement;

class CRPlaneMacroDlg : public CGGuideDlg
{
public:
    enum { IDD = 223 };
    explicit CRPlaneMacroDlg(CWnd* pParent = nullptr);
    ~CRPlaneMacroDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // After the run: the chosen macro, which the caller then owns; null
    // after Cancel or when no macro was offered.
    CRPlaneMacroBas* pGetSelectedMacro();
    // The per-macro defaults of the archive's document.
    void Serialize(CArchive& ar) override;
    static void vResetAllDimensions(CKapDoc* pDoc);

    bool bUsesXamlPage(CRPlaneMacroBas* pMacro = nullptr);
    // The values of the macro at the list index for its page of the
    // component: its full dimension list and, for a macro with options, one
    // flag per entry; empty outside the list.
    JsonObject GetPageJson(int nIndex);
    // The selector item of the macro's page, -1 for a macro without one.
    static int nGetPageItem(const CRPlaneMacroBas* pMacro);
    CRPlaneMacroBas* pGetMacro(int i) const;
    int nGetCurrentIndex() const { return m_nCurrent; }
    // The component's page while it is over the dialog, else null.
    IKvXamlElement* pGetShownPage() const { return m_pIslandHost ? m_pPage : nullptr; }
    int nGetMacroCount() const { return m_nMacroCount; }

    // The object the macros must accept, in wizard mode.
    CObject* m_pFitObject = nullptr;

protected:
    afx_msg void OnMore();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT lDataChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT lOnGridKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT lOnGridClick(WPARAM wParam, LPARAM lParam);

    void vDefineGrid();
    void vFillGrid(CRPlaneMacroBas* pMacro, int nRows);
    void vShowOptionColumn(CRPlaneMacroBas* pMacro);
    void vReadDimensions(CRPlaneMacroBas* pMacro, int nIndex);
    void vStepMacro(bool bForward);
    void vEnableFinish(bool bOn);
    // Enables OK, Next and Finish when every value cell holds a value.
    void vCheckComplete(bool bFocusGrid);
    void vShowPicture();
    int nRowsShown(CRPlaneMacroBas* pMacro) const;
    void vDeleteMacros(int nKeep);
    // The component's page over the dialog.
    void vSetUpXamlPage();
    void vShowPageOrGrid();
    void vOnPageSelectionChanged(const KvXamlEventArgs& args);
    void vReadPageDimensions(CRPlaneMacroBas* pMacro, CArray<double, double>& aValues);
    void vEnablePageButtons(bool bNext, bool bFinish);
    // The gable-wall and whole-surface controls as the macro has them.
    void vShowMacroControls(CRPlaneMacroBas* pMacro);

    CGSpread m_grid;
    CSpinButtonCtrl m_spin;
    CGPicture m_picture;
    CObArray m_aMacros;
    short m_nMacroCount = 0;
    short m_nRowLimit = 15;
    short m_nCurrent = 0;
    CGPicture m_pictureCtrl;
    short m_nSymCount = 0;
    short m_nAllCount = 0;
    double m_dOptColWidth = 0.0;
    int m_nExtended = 0;
    std::unique_ptr<CRXamlIslandHost> m_pIslandHost;
    int m_nIslandId = -1;
    IKvXamlElement* m_pPage = nullptr;
    bool m_bPageTried = false;
    IKvXamlElement* pGetPage();
    bool m_bInUpdate = false;
    // The dialog's own controls the page covers, shown again with the grid.
    std::vector<HWND> m_aCovered;

    DECLARE_MESSAGE_MAP()
};
