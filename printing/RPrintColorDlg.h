// The base of the property dialogs whose objects carry an output colour:
// the colour check box 1796 and the colour button 1481 show and edit the
// colours of every object being edited at once.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/GDlgHelp.h"
#include "dialogs/RuleCtrl.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColor.h"

class CRObject;

class CRPrintColorDlg : public CRDialog
{
public:
    CRPrintColorDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // The colour records of the objects, in order; objects without one are left out.
    template <class T> void vCollectPrintColors(const CArray<T*, T*>& aObjects)
    {
        m_aPrintColors.RemoveAll();
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            if (CRPrintColor* p = aObjects[i] != nullptr ? aObjects[i]->pGetColor() : nullptr)
                m_aPrintColors.Add(p);
    }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRPrintColorPtrAr m_aPrintColors;
    CColorBtn m_btnColor;
    CGRuleBtn m_chkColor;
};
