// The print page of the preference sheet: the active project's print record
// (form files, scale, language) together with the printer-related program
// settings (enlarge switches, logotype, domicile, signature, 3D quality).
#pragma once

#include "dialogs/RPropPage.h"
#include "platform/afx/AfxString.h"

class CRAutoScale;
class CRPrint;

class CRPrefPrn : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefPrn)
public:
    // Both records outlive the page; the sheet hands in the project's print
    // record and the program's list of automatic scale steps.
    CRPrefPrn(CRPrint* pPrint, CRAutoScale* pAutoScale);

    // The preference sheet is built before it knows the project it edits.
    void vSetPrint(CRPrint* pPrint) { m_pPrint = pPrint; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts back the language that was current before the last change.
    void OnCancel() override;

    // The print language to restore on Cancel.
    CString m_strLanguage;

protected:
    afx_msg void OnAutoScale();
    afx_msg void OnLanguageChange();
    DECLARE_MESSAGE_MAP()

private:
    CString strFormsFolder() const;
    void vFillFileCombo(int nComboID, const CString& strPatterns, const CString& strCurrent);

    CRPrint* m_pPrint;
    CRAutoScale* m_pAutoScale;
};

// A sheet larger than 3 m both ways (tenths of a millimetre): such printers
// get no "Enlarge A4 to A3" choice.
bool bIsLargePrinterPaper(const SIZE& sizePaper);
