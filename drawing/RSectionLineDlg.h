// "Section line": mark, height limits, end points and the two show-mark
// flags of every section line of its list at once. A field the lines
// disagree on starts empty (or in the third state) and, left so, keeps each
// line's own value.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxTempl.h"
#include "views/ParsedEdit.h"

class CRRoofSection;

class CRSectionLineDlg : public CRDialog
{
public:
    enum {
        IDD = 924,
        IDC_MARK = 1126,
        IDC_USE_UPPER = 1819,
        IDC_USE_LOWER = 1820,
        IDC_UPPER = 1821,
        IDC_LOWER = 1822,
        IDC_FROM_X = 1128,
        IDC_FROM_Y = 1129,
        IDC_FROM_MARK = 1036,
        IDC_TO_X = 1006,
        IDC_TO_Y = 1009,
        IDC_TO_MARK = 1039,
    };
    explicit CRSectionLineDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRRoofSection*, CRRoofSection*> m_aLines;
    CString m_strMark;
    CParsedEdit m_editUpper, m_editLower, m_editFromX, m_editFromY, m_editToX, m_editToY;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClipping();
    DECLARE_MESSAGE_MAP()

private:
    bool bSame(int nField) const;
    void vShowCheck(int nId, int nField, bool bChecked);
    void vShowNumber(CParsedEdit& edit, int nField, double dValue);
};

// The limit edits are enabled while their boxes are ticked; the section
// line dialog and the preference page share the rule.
void vEnableSectionLimitEdits(CWnd* pDialog);
