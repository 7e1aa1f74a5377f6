// The type catalogue's tables, their defaults by design code and the
// accessors the pages, commands and drawing use.
#include "trussdata/RFormats.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TypeSubTypes.h"
#include "platform/afx/AfxException.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "view3d/RColorTable.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Holds the member types as parallel arrays, one set per family and indexed by variant, so the
// same index in a family's arrays describes the same type. The name array sets the length: counts,
// flat indexes and the vReset functions all go by it, which is why names are filled before the
// rest. Default names and mark formats come from the constant tables below, some chosen by design
// code. Whether a type is offered is decided in layers, from the unavailable mark through the
// active switch to members already in the project. The active switches can be read from and
// written to an INI file, with a process-wide cache in front of the reads. The display order is
// also shared by all catalogues and is filled by the constructor.
IMPLEMENT_DYNAMIC(CRFormats, CObject)

namespace kvformats
{
// String ids of the default type names, family by family.
const UINT anNameIds[nFormatFamilyCount][21] = {
    {62461, 62462, 63098, 62464, 62974, 64380, 64816, 62104, 62103},
    {63100},
    {62459, 64910, 62782},
    {62973},
    {65187, 61979, 61978},
    {64294, 64295, 64297, 64319, 64386, 62037, 64449, 64450, 64470, 64506, 64535, 64654, 64655, 64817, 64818,
     65415, 65416, 65417, 62039, 61942, 33350},
    {65189},
    {65190, 65289},
    {65191, 65182},
    {65192, 61871},
    {65193},
    {65194},
    {61930, 61929, 61958},
};

// Families 7 and 9 hold nulls because their formats depend on the design code, and family 5 has
// one format in slot 0 for all its variants. Slots a row leaves out are null too, so
// GetDefaultMarkFormat must deal with these three families before it indexes by variant.
const char* const apszMarkFormats[nFormatFamilyCount][9] = {
    {"T%", "V%", "SPR%", "S%", "SB%", "T%", "T%", "T%", "T%"},
    {"P%"},
    {"B%", "B%", "MB%"},
    {"PL%"},
    {"VB%", "L_VB%", "K_VB%"},
    {"U%"},
    {"G%"},
    {nullptr, nullptr},
    {"LM%", "DT%"},
    {nullptr, nullptr},
    {"F%"},
    {"RJ%"},
    {"D#%", "Cassette %", "CD#%"},
};

// Position of loose timber in the family-indexed arrays and tables.
constexpr int nTimberFamily = 5;
// Has to agree with the length of the loose-timber row in anNameIds, since it sizes the thickness
// and alternative lists.
constexpr int nTimberTypes = 21;

// Loose timber lists Infill Noggin right after Noggin; the other families
// list their variants in order.
CArray<short, short> g_anDisplayOrder[nFormatFamilyCount];

// Lists the 21 loose-timber variants once each. Position 17 shows variant 19, and positions 18 and
// 19 show 17 and 18.
void vInitTimberDisplayOrder()
{
    // The array is global and each new catalogue runs this again, so the old order is emptied
    // first or it would double.
    CArray<short, short>& a = g_anDisplayOrder[nTimberFamily];
    a.RemoveAll();
    for (short v = 0; v <= 16; ++v)
        a.Add(v);
    for (short v : {19, 17, 18, 20})
        a.Add(v);
}


// The per-family arrays are plain C arrays without a bounds check of their own, so accessors call
// this before they index by family. The variant is not looked at here.
void vCheckFamily(int nFamily)
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount)
        AfxThrowInvalidArgException();
}

// Setters append at the end, replace inside and refuse anything beyond.
template <class A, class T>
void vSetOrAppend(A& a, int nIndex, const T& value)
{
    // With three entries, index 3 appends, 0 to 2 replace, and 4 or -1 throws. No gap can arise,
    // so lists must be filled in rising order.
    if (nIndex == a.GetSize())
        a.Add(value);
    else if (nIndex >= 0 && nIndex < a.GetSize())
        a.SetAt(nIndex, value);
    else
        AfxThrowInvalidArgException();
}

// Later entries move up by one, so variant numbers held elsewhere for them no longer fit. An index
// equal to the size appends.
template <class A, class T>
void vInsert(A& a, int nIndex, const T& value)
{
    if (nIndex < 0 || nIndex > a.GetSize())
        AfxThrowInvalidArgException();
    a.InsertAt(nIndex, value);
}

COLORREF crDefaultColor() { return crGetShadedColor(8, false, -1); }
} // namespace kvformats

using namespace kvformats;

// Maps a row position to a variant. A family without an order list, a position outside the list,
// or a listed variant the family does not have falls back to the position itself, so the result is
// not proof that the variant exists.
int nGetDisplayVariant(int nFamily, int nPosition)
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount)
        return nPosition;
    const CArray<short, short>& a = g_anDisplayOrder[nFamily];
    if (nPosition < 0 || nPosition >= a.GetSize() || a[nPosition] >= nGetFamilyVariantCount(nFamily))
        return nPosition;
    return a[nPosition];
}

// Gives the starting state of the active switches only (vResetActive). A type refused here can
// still be switched on later with vSetActive, unlike one marked in m_abUnavailable.
bool bIsTypeAvailable(int nDesignCode, int nFamily, int nVariant)
{
    // These are off under every design code, so they are tested before the code is looked at.
    if ((nFamily == 7 && nVariant == 1) || (nFamily == 0 && nVariant == 8) || nFamily == 10)
        return false;
    if (nFamily == 2 && (nVariant == 0 || nVariant == 2) && bIsUKCode(nDesignCode))
        return false;
    // Under this code the loose-timber family starts with only the listed variants on; its other
    // variants start off.
    if (nDesignCode == 15 && nFamily == 5)
        return bIsCodeIn(nVariant, {0, 2, 4, 6, 7});
    return true;
}

// The variant check keeps the index inside the family's row. A variant outside it gives an empty
// name.
CString GetDefaultTypeName(int nFamily, int nVariant)
{
    CString str;
    if (nVariant >= 0 && nVariant < nGetFamilyVariantCount(nFamily))
        str.LoadString(anNameIds[nFamily][nVariant]);
    return str;
}

// No code stands in two of the lists, so their order does not matter. A code in none of them, such
// as -1, gets "SP%".
CString GetSpandrelMarkFormat(int nDesignCode)
{
    if (bIsCodeIn(nDesignCode, {1, 2, 7, 101, 104}))
        return "GT%";
    if (bIsCodeIn(nDesignCode, {4, 13}))
        return "GiBi%";
    if (bIsCodeIn(nDesignCode, {5, 14, 105}))
        return "GavlS%";
    if (bIsCodeIn(nDesignCode, {6, 8, 103}))
        return "PK%";
    if (bIsCodeIn(nDesignCode, {11, 12, 17, 106}))
        return "PSZ%";
    return "SP%";
}

// The list joins the "GT%" and "GavlS%" codes of GetSpandrelMarkFormat.
CString GetWallPanelMarkFormat(int nDesignCode, bool bGable)
{
    if (bIsCodeIn(nDesignCode, {1, 2, 5, 7, 14, 101, 104, 105}))
        return bGable ? "VEg%" : "VE%";
    return bGable ? "WPg%" : "WP%";
}

// The code-dependent families and loose timber return before the last line, which would otherwise
// read a null for them. For example, loose-timber variant 4 gets "U%" from slot 0, while family 2
// variant 2 gets "MB%" from its own slot.
CString GetDefaultMarkFormat(int nDesignCode, int nFamily, int nVariant)
{
    if (nVariant < 0 || nVariant >= nGetFamilyVariantCount(nFamily))
        return CString();
    if (nFamily == 7)
        return GetSpandrelMarkFormat(nDesignCode);
    if (nFamily == 9)
        return GetWallPanelMarkFormat(nDesignCode, nVariant == 1);
    if (nFamily == nTimberFamily)
        return apszMarkFormats[nFamily][0];
    return apszMarkFormats[nFamily][nVariant];
}

// Starts with design code -1, which is in none of the mark-format lists, so the fallback formats
// apply until vSetDefaults is called with a real code.
CRFormats::CRFormats()
{
    vSetDefaults(-1);
    vInitTimberDisplayOrder();
}

// m_anLastType is not touched here; vSetDefaults zeroes it itself.
void CRFormats::vClear()
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        m_aNames[f].RemoveAll();
        m_aMarkFormats[f].RemoveAll();
        m_aStartTexts[f].RemoveAll();
        m_abVisible[f].RemoveAll();
        m_abActive[f].RemoveAll();
        m_abTypeFlag[f].RemoveAll();
        m_acrColor[f].RemoveAll();
        m_adTextSize[f].RemoveAll();
        m_abShowLength[f].RemoveAll();
        m_abUnavailable[f].RemoveAll();
    }
    m_adThickness.RemoveAll();
    m_anAlternative.RemoveAll();
}

// Discards all stored settings and builds the catalogue anew. vAddFamilyDefaults has to come
// before the vReset calls, because they take their lengths from the name arrays and would leave
// their own arrays empty.
void CRFormats::vSetDefaults(int nDesignCode)
{
    vClear();
    for (int f = 0; f < nFormatFamilyCount; ++f)
        vAddFamilyDefaults(nDesignCode, f);
    vSetTimberDefaults();
    vResetVisible();
    vResetActive(nDesignCode);
    vResetColours();
    vResetShowLength();
    for (int& n : m_anLastType)
        n = 0;
    vLoadTypeNames(false);
    // Needs the entries vAddFamilyDefaults made. Loose-timber variant 17 is thereby never active,
    // whatever its switch says or members the project has.
    m_abUnavailable[nTimberFamily].SetAt(17, true);
}

// Only appends, so the family's arrays must be empty on entry. The visible, active, colour and
// length arrays are left to the vReset functions.
void CRFormats::vAddFamilyDefaults(int nDesignCode, int nFamily)
{
    for (int v = 0; v < nGetFamilyVariantCount(nFamily); ++v)
    {
        m_aNames[nFamily].Add(GetDefaultTypeName(nFamily, v));
        m_aMarkFormats[nFamily].Add(GetDefaultMarkFormat(nDesignCode, nFamily, v));
        m_aStartTexts[nFamily].Add("1");
        m_adTextSize[nFamily].Add(3.0);
        m_abUnavailable[nFamily].Add(false);
    }
}

// Both lists are indexed by loose-timber variant and must keep equal lengths.
void CRFormats::vSetTimberDefaults()
{
    m_adThickness.RemoveAll();
    m_anAlternative.RemoveAll();
    for (int v = 0; v < nTimberTypes; ++v)
    {
        m_adThickness.Add(35.0);
        m_anAlternative.Add(0);
    }
    // Variants 0 and 2 start with alternative 2, all others with 0.
    m_anAlternative.SetAt(0, 2);
    m_anAlternative.SetAt(2, 2);
}

// Goes by the name count rather than the built-in variant count, so types added to the catalogue
// get an entry too. The other vReset functions do the same.
void CRFormats::vResetVisible()
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        m_abVisible[f].RemoveAll();
        for (INT_PTR v = 0; v < m_aNames[f].GetSize(); ++v)
            m_abVisible[f].Add(true);
    }
}

// Replaces the user's switches with the defaults of the design code.
void CRFormats::vResetActive(int nDesignCode)
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        m_abActive[f].RemoveAll();
        for (INT_PTR v = 0; v < m_aNames[f].GetSize(); ++v)
            m_abActive[f].Add(bIsTypeAvailable(nDesignCode, f, (int)v));
    }
}

// Resets the type flag together with the colour, so neither can be reset alone through this call.
void CRFormats::vResetColours()
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        m_abTypeFlag[f].RemoveAll();
        m_acrColor[f].RemoveAll();
        for (INT_PTR v = 0; v < m_aNames[f].GetSize(); ++v)
        {
            m_abTypeFlag[f].Add(false);
            m_acrColor[f].Add(crDefaultColor());
        }
    }
}

void CRFormats::vResetShowLength()
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        m_abShowLength[f].RemoveAll();
        for (INT_PTR v = 0; v < m_aNames[f].GetSize(); ++v)
            m_abShowLength[f].Add(false);
    }
}

// Fills up a colour list shorter than the name list and keeps the colours already there. The names
// must be in place first, since they give the target length.
void CRFormats::vPadColours(int nFamily)
{
    while (m_acrColor[nFamily].GetSize() < m_aNames[nFamily].GetSize())
        m_acrColor[nFamily].Add(crDefaultColor());
}

// With the argument true, families for which bKeepsStoredNames holds are passed over.
void CRFormats::vLoadTypeNames(bool bKeepStoredNames)
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        if (bKeepStoredNames && bKeepsStoredNames(f))
            continue;
        // The smaller count guards both sides: a short list is not written past its end, and types
        // beyond the built-in ones keep their names, as they have no default.
        const int nCount = std::min((int)m_aNames[f].GetSize(), nGetFamilyVariantCount(f));
        for (int v = 0; v < nCount; ++v)
            m_aNames[f].SetAt(v, GetDefaultTypeName(f, v));
    }
}

// The first insert throws on a bad position before any array has changed. The type starts active
// without asking bIsTypeAvailable, and a position beyond the built-in variants gets an empty name
// and mark format.
void CRFormats::vInsertType(int nDesignCode, int nFamily, int nVariant)
{
    vCheckFamily(nFamily);
    const int f = nFamily, v = nVariant;
    vInsert(m_aNames[f], v, GetDefaultTypeName(f, v));
    vInsert(m_aMarkFormats[f], v, GetDefaultMarkFormat(nDesignCode, f, v));
    vInsert(m_aStartTexts[f], v, CString("1"));
    vInsert(m_abVisible[f], v, true);
    vInsert(m_abActive[f], v, true);
    vInsert(m_abTypeFlag[f], v, false);
    vInsert(m_acrColor[f], v, crDefaultColor());
    vInsert(m_adTextSize[f], v, 3.0);
    vInsert(m_abShowLength[f], v, false);
}

// No family has index 0, so 0 can only mean a family out of range.
int CRFormats::nGetWidthSettingIndex(int nFamily)
{
    static const int anIndex[nFormatFamilyCount] = {10, 11, 12, 19, 26, 28, 69, 75, 76, 87, 95, 144, 161};
    return nFamily >= 0 && nFamily < nFormatFamilyCount ? anIndex[nFamily] : 0;
}

int CRFormats::nGetVariantCount(int nFamily) const
{
    return nFamily >= 0 && nFamily < nFormatFamilyCount ? (int)m_aNames[nFamily].GetSize() : 0;
}

int CRFormats::nGetTypeCount() const
{
    int n = 0;
    for (int f = 0; f < nFormatFamilyCount; ++f)
        n += nGetVariantCount(f);
    return n;
}

// Counts the types of the families before this one and adds the variant. With 9, 1 and 3 types in
// the first three families, family 2 variant 1 gives 9 + 1 + 1 = 11. The variant is not checked.
// Inserting a type shifts the index of those after it, so a flat index holds only while the counts
// stay the same.
int CRFormats::nGetFlatIndex(int nFamily, int nVariant) const
{
    int n = 0;
    for (int f = 0; f < nFamily && f < nFormatFamilyCount; ++f)
        n += nGetVariantCount(f);
    return n + nVariant;
}

// Reverses nGetFlatIndex by taking off family counts: with counts 9, 1 and 3, index 11 becomes 2,
// then 1, giving family 2 variant 1. An index past the last type stays in the last family with a
// variant beyond its count, so callers must check the variant.
void CRFormats::vGetTypePos(int nFlatIndex, int& nFamily, int& nVariant) const
{
    nFamily = 0;
    while (nFamily < nFormatFamilyCount - 1 && nFlatIndex >= nGetVariantCount(nFamily))
    {
        nFlatIndex -= nGetVariantCount(nFamily);
        ++nFamily;
    }
    nVariant = nFlatIndex;
}

int CRFormats::nGetCommandSlot(UINT nCommand)
{
    if (nCommand == 33226)
        return 1;
    if (nCommand == 33248)
        return 2;
    return 0;
}

CString CRFormats::GetTypeName(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_aNames[nFamily].GetAt(nVariant);
}

void CRFormats::vSetTypeName(int nFamily, int nVariant, const CString& strName)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_aNames[nFamily], nVariant, strName);
}

CString CRFormats::GetMarkFormat(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_aMarkFormats[nFamily].GetAt(nVariant);
}

void CRFormats::vSetMarkFormat(int nFamily, int nVariant, const CString& strFormat)
{
    vCheckFamily(nFamily);
    CStringArray& a = m_aMarkFormats[nFamily];
    if (nVariant >= a.GetSize())
        a.Add(strFormat);
    else
        a.SetAt(nVariant, strFormat);
}

CString CRFormats::GetStartText(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_aStartTexts[nFamily].GetAt(nVariant);
}

void CRFormats::vSetStartText(int nFamily, int nVariant, const CString& strStart)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_aStartTexts[nFamily], nVariant, strStart);
}

bool CRFormats::bGetShowFlag(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_abVisible[nFamily].GetAt(nVariant);
}

void CRFormats::vSetShowFlag(int nFamily, int nVariant, bool bShow)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_abVisible[nFamily], nVariant, bShow);
}

void CRFormats::vSetActive(int nFamily, int nVariant, bool bActive)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_abActive[nFamily], nVariant, bActive);
}

// A position outside the catalogue counts as unavailable, so callers need no range check first.
bool CRFormats::bIsUnavailable(int nFamily, int nVariant) const
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount)
        return true;
    const CArray<bool, bool>& a = m_abUnavailable[nFamily];
    return nVariant < 0 || nVariant >= a.GetSize() || a[nVariant];
}

// The unavailable mark is tested first and wins over both the switch and existing members. The
// member scan runs only for a type that is switched off, and only when a member array is passed.
bool CRFormats::bIsActive(int nFamily, int nVariant, CRTrussAr* pTrusses) const
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount || nVariant < 0)
        return false;
    if (nVariant >= m_abActive[nFamily].GetSize() || nVariant >= m_abUnavailable[nFamily].GetSize())
        return false;
    if (bIsUnavailable(nFamily, nVariant))
        return false;
    if (m_abActive[nFamily][nVariant])
        return true;
    // A type switched off stays offered while the project still has members of it.
    if (pTrusses != nullptr)
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            const CRTruss* pTruss = pTrusses->pGetTruss(i);
            if (pTruss != nullptr && pTruss->m_Type == CRTrussType(short(nFamily), short(nVariant)))
                return true;
        }
    return false;
}

// Narrower than bIsActive: the tests on the restricted mode and on the family come first and can
// settle the answer alone.
bool CRFormats::bIsSelectable(int nFamily, int nVariant, CRTrussAr* pTrusses) const
{
    const CKapApp* pApp = pGetKapApp();
    if (pApp != nullptr && pApp->m_bRestricted && !bIsTypeWithSubType(nFamily, nVariant))
        return false;
    if (nFamily == 9)
        return false;
    // Decided by the variant alone; neither the active switch nor the project's members are asked.
    if (nFamily == 4)
        return nVariant == 0;
    return bIsActive(nFamily, nVariant, pTrusses);
}

bool CRFormats::bGetTypeFlag(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_abTypeFlag[nFamily].GetAt(nVariant);
}

void CRFormats::vSetTypeFlag(int nFamily, int nVariant, bool bFlag)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_abTypeFlag[nFamily], nVariant, bFlag);
}

COLORREF CRFormats::crGetColor(int nFamily, int nVariant) const
{
    vCheckFamily(nFamily);
    return m_acrColor[nFamily].GetAt(nVariant);
}

void CRFormats::vSetColor(int nFamily, int nVariant, COLORREF cr)
{
    vCheckFamily(nFamily);
    vSetOrAppend(m_acrColor[nFamily], nVariant, cr);
}

// Returns 0.0 outside the catalogue instead of throwing as the name and colour getters do for a
// bad family. The value is the text size set by vSetTextSize.
double CRFormats::dGetTypeValue(int nFamily, int nVariant) const
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount)
        return 0.0;
    const CArray<double, double>& a = m_adTextSize[nFamily];
    return nVariant >= 0 && nVariant < a.GetSize() ? a[nVariant] : 0.0;
}

void CRFormats::vSetTextSize(int nFamily, int nVariant, double dSize)
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount || nVariant > m_aStartTexts[nFamily].GetSize())
        return;
    vSetOrAppend(m_adTextSize[nFamily], nVariant, dSize);
}

bool CRFormats::bGetShowLength(int nFamily, int nVariant) const
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount)
        return false;
    const CArray<bool, bool>& a = m_abShowLength[nFamily];
    return nVariant >= 0 && nVariant < a.GetSize() && a[nVariant];
}

void CRFormats::vSetShowLength(int nFamily, int nVariant, bool bShow)
{
    if (nFamily < 0 || nFamily >= nFormatFamilyCount || nVariant > m_abShowLength[nFamily].GetSize())
        return;
    vSetOrAppend(m_abShowLength[nFamily], nVariant, bShow);
}

// The value is the loose-timber thickness, and the index is a variant within that family.
double CRFormats::dGetDouble(int nVariant) const { return m_adThickness.GetAt(nVariant); }

void CRFormats::vSetThickness(int nVariant, double dThickness) { vSetOrAppend(m_adThickness, nVariant, dThickness); }

short CRFormats::nGetAlternative(int nVariant) const { return m_anAlternative.GetAt(nVariant); }

void CRFormats::vSetAlternative(int nVariant, short nAlternative)
{
    vSetOrAppend(m_anAlternative, nVariant, nAlternative);
}

// Adds an entry only when the variant is the next free index: with 21 entries, 21 adds one and
// anything else does nothing. A repeated call for the same variant is therefore harmless.
void CRFormats::vAddTimberEntry(int nVariant)
{
    if (nVariant != m_adThickness.GetSize())
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    // Without an active document the thickness is the same 35.0 that vSetTimberDefaults uses.
    m_adThickness.Add(pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(28) : 35.0);
    m_anAlternative.Add(0);
}

namespace kvformats
{
// The flags of the types read lately, kept with the INI's version: every new
// and opened project asks for one key per type, and the keys seldom change
// between two. A catalogue of other types (a file's own) reads only the
// keys not known yet.
struct CKnownFlags
{
    // The flags hold for this one file at this one version; asking for another file empties them.
    CString strIni;
    // Holding the pointer keeps the version object alive, so a later version cannot turn up at the
    // same address and pass for this one.
    std::shared_ptr<const void> pVersion;
    // Per type: absent (-1), off or on.
    std::map<std::pair<int, int>, signed char> flags;
};
constexpr size_t nMostKnownFlags = 4096;
} // namespace kvformats

// Sets the active switches from the keys "Active_family_variant", taking known ones from the
// cache. A type without a key keeps the switch it has, so defaults should be in place before the
// call.
void CRFormats::vReadActiveFlags(LPCTSTR pszIniFile)
{
    // Shared by all catalogues and never deleted, so no destructor runs for it at program exit.
    static auto* s_pKnown = new kvformats::CKnownFlags;
    kvformats::CKnownFlags& known = *s_pKnown;
    const CString strIni = pszIniFile;
    // Taken before any key is read, so that the comparison at the end can notice a change made
    // meanwhile.
    std::shared_ptr<const void> pVersion = pGetProfileVersion(strIni);
    // A null version gives nothing to compare by, so the cache is then emptied on each call.
    if (pVersion == nullptr || pVersion != known.pVersion || strIni != known.strIni)
    {
        known.flags.clear();
        known.strIni = strIni;
        known.pVersion = pVersion;
    }
    // The file is read once for all the keys where the profile cache serves it.
    std::unique_ptr<CGOpenProfiles> pReadOnce;
    for (int f = 0; f < nFormatFamilyCount; ++f)
        for (int v = 0; v < nGetVariantCount(f); ++v)
        {
            auto it = known.flags.find({f, v});
            if (it == known.flags.end())
            {
                // Opened at the first unknown key only; when all flags are known, the file is not
                // opened here.
                if (pReadOnce == nullptr)
                    pReadOnce = std::make_unique<CGOpenProfiles>(strIni, 1);
                CString strKey;
                strKey.Format("Active_%d_%d", f, v);
                char szValue[129] = {};
                nGetProfileString("TrussTypes", strKey, "", szValue, 128, strIni);
                // An empty value counts as absent, and other text goes through atoi: "0" is off,
                // "2" is on, and text without a leading number is off.
                const signed char nFlag = szValue[0] == '\0' ? -1 : atoi(szValue) != 0 ? 1 : 0;
                // A file may claim tens of thousands of types.
                if (known.flags.size() >= nMostKnownFlags)
                    known.flags.clear();
                // Takes a new iterator, since the one from the search is the end position. After
                // the map was emptied above, this flag is the first one in it.
                it = known.flags.emplace(std::make_pair(f, v), nFlag).first;
            }
            if (it->second >= 0)
                vSetActive(f, v, it->second != 0);
        }
    pReadOnce.reset();
    // A change while the keys were read may not be in what they gave.
    if (pVersion == nullptr || pGetProfileVersion(strIni) != pVersion)
    {
        // Only the cache is dropped; switches already set from these reads stay. The next call
        // reads the keys again.
        known.flags.clear();
        known.pVersion.reset();
    }
}

// Uses the same key names as vReadActiveFlags. An unavailable type is written as "0" even when its
// switch is on.
void CRFormats::vWriteActiveFlags(LPCTSTR pszIniFile) const
{
    for (int f = 0; f < nFormatFamilyCount; ++f)
        for (int v = 0; v < nGetVariantCount(f); ++v)
        {
            CString strKey;
            strKey.Format("Active_%d_%d", f, v);
            bWriteProfileString("TrussTypes", strKey, bIsActive(f, v) ? "1" : "0", pszIniFile);
        }
    // vReadActiveFlags does not look at this value.
    bWriteProfileInt("TrussTypes", "Version", 1, pszIniFile);
}
