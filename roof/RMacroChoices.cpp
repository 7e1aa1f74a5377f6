/*
 * Finds the position in a list of truss macros that a dialog should preselect. A choice remembered
 * for the document and family key wins, then an id from the program INI, then a built-in default;
 * an id the list lacks ends at position 0. The caller holds the map of choices and passes it in,
 * and document pointers serve there purely as keys.
 */
#include "roof/RMacroChoices.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "project/DesignCodeTests.h"
#include "roof/RMacroManager.h"
#include "roof/RWallMacroBas.h"
#include "runtime/Profile.h"
#include "trussedit/RTrussMacroBas.h"

namespace
{
constexpr int nFreeMacroNumber = 26;
constexpr int nBeamsWithRafters = 61803, nBeamsCorner = 61800, nBeamsOneSide = 61804;
constexpr int nAtticValleyInfill = 62125;

const CRTrussMacroBas* MacroAt(const CObArray& a, INT_PTR i) { return dynamic_cast<const CRTrussMacroBas*>(a.GetAt(i)); }

int nIndexOfName(const CObArray& aMacros, int nNameId)
{
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        if (const CRTrussMacroBas* p = MacroAt(aMacros, i); p != nullptr && p->nGetNameID() == nNameId)
            return (int)i;
    return -1;
}
} // namespace

std::map<int, unsigned>& pGetDocMacroChoices(CRDocMacroChoices& choices, CKapDoc* pDoc) { return choices[pDoc]; }

// A result of -1 means no built-in default: code 15 with area type 3 gives 64199, any other code
// with type 3 gives -1.
int nDefaultMacroId(int nDesignCode, int nAreaType)
{
    if (nDesignCode != 15)
        return -1;
    switch (nAreaType)
    {
    case 2: return 65137;
    case 3: return 64199;
    case 4: return 64200;
    case 108: return 64214;
    case 121: return 65170;
    default: return -1;
    }
}

// Returns -1 for an empty list and otherwise a usable index. The family key comes from the first
// entry, so the list should hold macros of one family.
int nGetConfiguredMacroIndex(const CObArray& aMacros, int nDesignCode, CObject* pWallMacro)
{
    if (aMacros.GetSize() == 0)
        return -1;
    const CRTrussMacroBas* pFirst = MacroAt(aMacros, 0);
    const int nAreaType = pFirst != nullptr ? pFirst->m_nFamilyKey : 0;
    CString strSection, strKey;
    strSection.Format("MacroType%d", nDesignCode);
    strKey.Format("TMT%d", nAreaType);
    int nId = iGetProfileInt(strSection, strKey, -1, CKapApp::strGetIniPath(TRUE));
    // A missing key and a stored -1 are treated alike.
    if (nId < 0)
        nId = nDefaultMacroId(nDesignCode, nAreaType);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->bIsMacroProject() && pWallMacro != nullptr)
    {
        const auto* pWall = dynamic_cast<const CRWallMacroBas*>(pWallMacro);
        const int nWallMacro = pWall != nullptr ? pWall->nGetMacroNumber() : 0;
        for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        {
            const CRTrussMacroBas* p = MacroAt(aMacros, i);
            const int nName = p != nullptr ? p->nGetNameID() : 0;
            // The first match in list order wins, ahead of the INI id. With names 61803, 61804 and
            // wall macro 4, the result is 0 if flag 29 is set, else 1.
            if ((nName == nBeamsWithRafters && pDoc->bGetCommonFlag(29)) || (nName == nBeamsCorner && nWallMacro == 2) ||
                (nName == nBeamsOneSide && nWallMacro == 4))
                return (int)i;
        }
    }
    // This replaces even an id read from the INI.
    if (bIsUKCode(nDesignCode) && nAreaType == 3 && pDoc != nullptr && pDoc->nGetCommonInt(147) != 0)
        nId = nAtticValleyInfill;
    const int nIndex = nIndexOfName(aMacros, nId);
    return nIndex >= 0 ? nIndex : 0;
}

int nGetDefaultMacroIndex(CRDocMacroChoices& choices, CKapDoc* pDoc, CObject* pWallMacro, const CObArray& aMacros)
{
    if (aMacros.GetSize() > 0)
    {
        const CRTrussMacroBas* pFirst = MacroAt(aMacros, 0);
        if (pFirst != nullptr && pFirst->nGetMacroIndex() == nFreeMacroNumber)
            return 0;
        // Looking up with find keeps a mere query from adding an empty entry. A remembered id that
        // the list lacks falls through to the configured default.
        if (auto itDoc = choices.find(pDoc); itDoc != choices.end() && pFirst != nullptr)
            if (auto it = itDoc->second.find(pFirst->m_nFamilyKey); it != itDoc->second.end())
                if (const int nIndex = nIndexOfName(aMacros, (int)it->second); nIndex >= 0)
                    return nIndex;
    }
    return nGetConfiguredMacroIndex(aMacros, pDoc != nullptr ? pDoc->eDesignCode : 0, pWallMacro);
}

void vRememberMacroChoice(CRDocMacroChoices& choices, CKapDoc* pDoc, const CRTrussMacroBas* pMacro)
{
    // The name id is kept, not the index, because positions differ between lists.
    if (pMacro != nullptr)
        pGetDocMacroChoices(choices, pDoc)[pMacro->m_nFamilyKey] = (unsigned)pMacro->nGetNameID();
}

// An entry left behind would match a later document allocated at the same address.
void vForgetMacroChoices(CRDocMacroChoices& choices, CKapDoc* pDoc) { choices.erase(pDoc); }
