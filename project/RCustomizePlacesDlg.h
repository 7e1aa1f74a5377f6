// The editor of the five favourite places of one kind of file dialog: for
// each place a type (standard, none, a Windows place, a user path or one of
// the program's folders) and its value, kept as "place%i" in the kind's
// section of the application INI where the file dialogs read them.
#pragma once

#include "dialogs/GDlgHelp.h"

#define IDD_CUSTOMIZE_PLACES 969

class CRCustomizePlacesDlg : public CRDialog
{
public:
    enum { nPlaces = 5 };
    // Place types as the type combo holds them in its item data.
    enum { TYPE_STANDARD = -2, TYPE_NONE = -1, TYPE_WINDOWS = 0, TYPE_USER_PATH = 1, TYPE_ROOF = 2 };

    CRCustomizePlacesDlg(int nPlacesKind, CWnd* pParent = nullptr);

    // The type a stored value stands for: empty is none; a value that is
    // not "type|value" or begins with "*" is the standard place.
    static int nParsePlaceType(const CString& strValue, CString& strPlace);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Shows the controls that the chosen type of place nPlace (0 to 4) needs.
    void vUpdatePlaceControls(int nPlace);
    void vBrowse(int nPlace);

    // Registers this dialog as the file dialogs' "&Customize..." action.
    static void vInstallAsPlacesEditor();

    int m_nPlacesKind;
};
