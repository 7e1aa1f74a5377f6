// "Module line": label, style, ends and marks of every module line of its
// list at once. A field the lines disagree on starts empty (or in the third
// state) and, left so, keeps each line's own value.
#pragma once

#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColorDlg.h"
#include "views/ParsedEdit.h"

class CRModuleLine;

class CRModuleLineDlg : public CRPrintColorDlg
{
public:
    enum {
        IDD = 892,
        IDC_AUTOMATIC = 1762,
        IDC_MARK = 1126,
        IDC_LINE_TYPE = 1111,
        IDC_EDIT_LINE_TYPES = 1579,
        IDC_THICKNESS = 1123,
        IDC_FROM_X = 1128,
        IDC_FROM_Y = 1129,
        IDC_FROM_MARK = 1769,
        IDC_TO_X = 1006,
        IDC_TO_Y = 1009,
        IDC_TO_MARK = 1770,
    };
    explicit CRModuleLineDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Which property of the lines is compared.
    enum EProperty { AUTOMATIC, LABEL, LINE_TYPE, THICKNESS, FROM_X, FROM_Y, MARK_START, TO_X, TO_Y, MARK_END };
    // Flags, styles and labels exactly, coordinates within 0.01.
    bool bAllEqual(EProperty nProperty) const;

    CArray<CRModuleLine*, CRModuleLine*> m_aLines;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CSXButton m_btnEditLineTypes;
    CString m_strMark;
    CParsedEdit m_editFromX, m_editFromY, m_editToX, m_editToY;

protected:
    afx_msg void OnAutomatic();
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()

private:
    void vShowCheck(int nID, EProperty nProperty, bool bChecked);
    void vShowCoordinate(CParsedEdit& edit, EProperty nProperty, double dValue);
};

// A box of a value the edited objects share shows it as a two-state box;
// otherwise the third state. A shared number shows as "%f"; else the field
// stays empty.
void vShowSharedCheck(CWnd* pDialog, int nID, bool bShared, bool bChecked);
void vShowSharedNumber(CParsedEdit& edit, bool bShared, double dValue);
