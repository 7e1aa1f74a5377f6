// The truss scope of the print and list dialogs: radio buttons for all
// trusses, the trusses on the shown layers, the selected trusses and one
// production set (with its combo), and the trusses and marks they stand for.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CWnd;

enum
{
    nScopeAll = 0,
    nScopeCurrentLayers = 1,
    nScopeSelected = 2,
    nScopeProductionSet = 3,
};

// The radios and the production-set combo from the document; an id of 0
// means the dialog has no such control. Without bDesignedOnly every truss
// counts for the selection and the hidden layers, not only designed ones.
void vInitScopeControls(CWnd* pDlg, UINT nIdAll, UINT nIdCurrent, UINT nIdSelected, UINT nIdLooseTimber,
                         UINT nIdProductionSet, UINT nIdSetCombo, bool bDesignedOnly = true);
// Remembers check 1913 and the set of combo 1914 in the document.
void vStoreScopeChoice(CWnd* pDlg);

// The trusses with a design file in the scope; the set counts for scope 3.
void vGetDesignableTrusses(int nMode, CObArray& aTrusses, int nProductionSet);
// The distinct trussmarks of those trusses, first occurrence kept.
void vGetDesignableMarks(int nMode, CStringArray& aMarks, int nProductionSet);

// A project warning the user can switch off for the project: the main
// window comes to the front and the warning dialog of the kind (its icon)
// shows the text, with the second text, when given, in place of its "%s";
// a ticked "don't show again" sets the project setting to 1.
void vShowWarningOnce(CKapDoc* pDoc, int nSetting, const CString& strText, LPCTSTR pszSecond, int nKind);
