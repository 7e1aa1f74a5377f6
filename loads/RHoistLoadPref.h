// The load-line page of the drawing preferences: the project's defaults for
// new load lines. Loads are shown in the project's force unit and stored in
// newtons.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/FontComboBox.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "dialogs/SXButton.h"
#include "views/ParsedEdit.h"

class CRHoistLoadDefaults;
class CRUnit;

class CRHoistLoadPref : public CRPropPage
{
public:
    explicit CRHoistLoadPref(CRHoistLoadDefaults* pDefaults);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRHoistLoadDefaults* m_pDefaults;
    CComboBox m_cbMarkHorz;
    CComboBox m_cbMarkVert;
    CComboBox m_cbType;
    CParsedEdit m_editShareFactor;
    CParsedEdit m_editSpacing;
    CParsedEdit m_editLineLoad;
    CParsedEdit m_editDead;
    CParsedEdit m_editLive;
    CParsedEdit m_editTextHeight;
    CFontComboBox m_cbFont;
    CRLineType m_cbLineType;
    CSXButton m_btnEditLineTypes;
    CRLineThick m_cbThickness;
    CGRuleBtn m_chkColor;
    CColorBtn m_btnColor;

protected:
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()
};

// Shared by the load-line pages: the unit labels and the load edits in the
// unit the project shows.
namespace kvloadline
{
// "&Dead (%s):" or "&Live (%s):" filled with the force unit into the label.
void vSetUnitLabel(CWnd* pPage, int nLabelId, UINT nTextId, CRUnit* pUnit, BOOL bPerMetre);
// A load edit bound to the project's unit: 1 decimal in kilonewtons, 3 in
// newtons.
void vShowLoad(CParsedEdit& edit, CWnd* pPage, int nId, CRUnit* pUnit, double dStored);
// The value of a numeric edit when it holds a number; the old value otherwise.
double dReadEdit(CParsedEdit& edit, double dOld);
// False, leaving dValue, when the edit holds no number (left empty: keep).
bool bReadEdit(CParsedEdit& edit, double& dValue);
// Shown with at most nMost and at least nFewest decimals.
void vShowDecimals(CParsedEdit& edit, double dValue, int nMost, int nFewest);
}
