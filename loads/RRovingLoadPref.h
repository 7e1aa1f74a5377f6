// The roving-load page of the drawing preferences: the mark, moving load and
// largest spacing of the load lines that trusses with a roving load create.
#pragma once

#include "dialogs/RPropPage.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CRRovingLoadDefaults;

class CRRovingLoadPref : public CRPropPage
{
public:
    explicit CRRovingLoadPref(CRRovingLoadDefaults* pDefaults);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRRovingLoadDefaults* m_pDefaults;
    CParsedEdit m_editDead;
    CParsedEdit m_editLive;
    CParsedEdit m_editMaxSpacing;
    // Set by OK when the stored load or spacing moved by 0.9 or more: the
    // trusses carrying a roving load need a new design then.
    bool m_bLoadChanged = false;
};

// A change of a stored value by this much or more asks for a new design.
bool bRovingLoadChanged(double dOld, double dNew);
// Every designed truss of the document that carries a roving load goes back
// to needing a design.
void vRedesignRovingTrusses(CKapDoc& doc);
