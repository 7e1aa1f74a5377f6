// The SET lines of a design script: one project setting per line, written
// straight into the active project. The tools that write scripts carry the
// whole project set-up this way, so an unknown key is passed over quietly:
// a newer tool must not stop an older program from reading the rest.
#include "script/RScriptState.h"

#include "app/KapDoc.h"
#include "designlink/ZolConfigFiles.h"
#include "drawing/RNotes.h"
#include "drawing/RNotesLibrary.h"
#include "printing/PrintingType.h"
#include "printing/TextHelpers.h"
#include "project/RCommon.h"
#include "roofgen/RPlaneMacroBas.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussdata/RLiveLoad.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallArchive.h"
#include "walls/RWallType.h"

namespace kvscriptsettings
{
// The value of one SET line in every reading a key may want.
struct SSetValue
{
    CString strText;
    // Cut to 16 bits, so 40000 arrives as -25536; larger numbers have to be taken from dReal.
    short nInt = 0;
    double dReal = 0.0;
    // 1 when nInt is not 0, for the settings that are a plain yes or no.
    short nFlag = 0;
    // Filled when the text holds a comma; a single value leaves it empty.
    CStringArray aItems;
};

// What nSetting counts depends on the table: integer settings, real settings or entries of the
// dimensions record. These are separate number ranges, so 28 stands in both g_aIntKeys and
// g_aRealKeys without a clash.
struct SIntKey
{
    const char* pszKey;
    int nSetting;
};

// Keys that put the integer reading into a 16-bit project setting.
const SIntKey g_aIntKeys[] = {
    {"ROOFQTY", 155},
    {"ALTITUDE", 179},
    {"SERVICECLASS", 15},
    {"SAFETYCLASS", 16},
    {"BUILDINGCATEGORY", 205},
    {"LinkMatching", 100},
    {"LOCALFILES", 227},
    {"FAMILY", 58},
    {"ATTIC", 147},
    {"Stubbed", 74},
    {"OVERHANGTYPE", 124},
    {"HEELTYPE", 163},
    {"ROOMSIZEACTIVE", 146},
    {"SPLICEMETHOD", 180},
    {"SPLICETYPE", 212},
    {"VALLEYREFERENCE", 28},
    {"VALLEYTYPE", 29},
    {"VALLEYTYPECHAMFER", 64},
    {"VALLEYAUTOWEB", 110},
    {"HIPREFERENCE", 24},
    {"HIPPERPENDICULAR", 240},
    {"HIPTYPE", 25},
    {"HIPCUTLENGTH", 36},
    {"HIPCUTLENGTHSHORT2PLY", 62},
    {"HIPREVERSEWEBS", 150},
    {"StubSupportType", 126},
    {"StubCutLength", 97},
    {"RaisedTieReduction", 234},
    {"RaisedTieSupportType", 235},
    {"LooseTimberTimesRoof", 175},
    {"HIPMONOFLYINGRAFTER", 55},
    {"HIPMONOFLYINGRAFTERSQUARECUT", 251},
    {"HipMonoCutLengthTCSingle", 31},
    {"HipMonoCutLengthTCDouble", 32},
    {"HipMonoCutLengthBCSingle", 39},
    {"HipMonoCutLengthBCDouble", 40},
    {"HipMonoCutLengthOvhSingle", 153},
    {"HipMonoCutLengthOvhDouble", 154},
    {"HipMonoNoWedge", 181},
    {"HipDiagonalCutHeight", 37},
    {"InfillCutLength", 145},
};

// Keys that put the real reading into a double project setting.
const SIntKey g_aRealKeys[] = {
    {"ROOFZLEVEL", 8},
    {"BOARDING", 20},
    {"SNOW", 13},
    {"WIND", 14},
    {"PLATETOLERANCE", 139},
    {"TRUSSCENTRE", 9},
    {"WIDTH_TRUSS", 10},
    {"WIDTH_INFILL", 28},
    {"OVERHANGTYPEDIM", 74},
    {"ROOMWIDTH", 62},
    {"ROOMHEIGHT", 63},
    {"ROOMSTRUT", 72},
    {"CEILINGLEVEL", 60},
    {"CEILINGPITCH", 70},
    {"VALLEYTYPEDIMENSION", 22},
    {"VALLEYAUTOWEBSPACING", 53},
    {"HIPDIMENSION", 18},
    {"HIPTYPEDIMENSION", 32},
    {"StubHornToWall", 46},
    {"StubHornToGirder", 47},
    {"RaisedTieReductionTolerance", 80},
    {"RaisedWedgeLength", 81},
    {"HIPMONOLIMIT", 24},
    {"HIPMONOHORN", 25},
    {"WallPanelHeight", 88},
    {"WallPanelStudSpacing", 91},
};

// The words that address one entry of a record each, in entry id order.
const char* const g_apszDeadKeys[] = {"DEAD_ROOF", "DEAD_CEILING", "DEAD_WALL"};
// The position plus 1 is the load id, so LIVE_1 sets load 1 and LIVE_FREE_2 load 4. A new word in
// the middle would shift the ones after it.
const char* const g_apszLiveKeys[] = {"LIVE_1", "LIVE_FREE_1", "LIVE_2", "LIVE_FREE_2"};
const char* const g_apszBracingCodeKeys[] = {"BRACING_CODE_ROOF", "BRACING_CODE_CEILING", "BRACING_CODE_WALL",
                                             "BRACING_CODE_ROOF_HORIZONTAL"};
// Must keep the order of g_apszBracingCodeKeys: the same position addresses the same bracing item,
// there with its code and here with its real value.
const char* const g_apszBracingDistKeys[] = {"BRACING_DIST_ROOF", "BRACING_DIST_CEILING", "BRACING_QTY_WALL",
                                             "BRACING_DIST_ROOF_HORIZONTAL"};
// The entry ids have gaps, hence a table with numbers and not a word list. Entry 0 is also the one
// a combined roof reads its top-chord depth from.
const SIntKey g_aDimKeys[] = {{"DIM_TC", 0},  {"DIM_TCH", 1}, {"DIM_BC", 2},   {"DIM_EV", 3},
                              {"DIM_BCG", 4}, {"DIM_WEB", 30}, {"DIM_WP2T", 39}, {"DIM_WP2B", 40}};
const SIntKey g_aGradeKeys[] = {{"GRADE_TC", 0}, {"GRADE_TCH", 1}, {"GRADE_BC", 2},
                                {"GRADE_EV", 3}, {"GRADE_BCG", 4}, {"GRADE_WEB", 30}};

// The highest family allowed, itself included.
constexpr int nMaxTypeFamily = 12;
// The opening levels fill the real settings 100 to 104 in the order of the items.
constexpr int nOpeningLevelBase = 100;
constexpr int nOpeningLevelCount = 5;

// The position found serves the callers as a record id, so the order of a word list is part of its
// meaning. Gives -1 for an unknown word.
template <size_t N> int nFindWord(const char* const (&apszWords)[N], const CString& strKey)
{
    for (size_t i = 0; i < N; ++i)
        if (strKey.CompareNoCase(apszWords[i]) == 0)
            return int(i);
    return -1;
}

// Compares the whole key without regard to case, so OVERHANGTYPE does not catch OVERHANGTYPEDIM.
// The pointer leads into the table itself and null means not found.
template <size_t N> const SIntKey* pFindKey(const SIntKey (&aKeys)[N], const CString& strKey)
{
    for (const SIntKey& key : aKeys)
        if (strKey.CompareNoCase(key.pszKey) == 0)
            return &key;
    return nullptr;
}

// The drawing number: the job title and the number it ends in go in for
// their placeholders, so one script serves every job of a series.
CString strDrawingNumber(CKapDoc* pDoc, const CString& strValue)
{
    const CString strTitle = pDoc->strGetFileTitle();
    // "<job>" does not occur within "<job#>", so the inner replacement leaves the second
    // placeholder whole. With the title "Hall 1024", "D-<job#>" becomes "D-1024".
    return strReplaceNoCase(strReplaceNoCase(strValue, "<job>", strTitle), "<job#>", strTrailingDigits(strTitle));
}

void vSetPitch(CKapDoc* pDoc, double dPitch)
{
    // The setting is written before the macros are created, so the document already holds the new
    // pitch when they are made.
    pDoc->vSetCommonReal(7, dPitch);
    CObArray aMacros;
    CRPlaneMacroBas::vCreateAllMacros(pDoc, aMacros, false);
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
    {
        auto* pMacro = static_cast<CRPlaneMacroBas*>(aMacros[i]);
        pMacro->vSetAllPitches(dPitch);
        // The array holds bare pointers and this function owns the macros, so they are deleted one
        // by one.
        delete pMacro;
    }
}

// The items are family, variant, type name and, if wanted, the mark format. With three items the
// mark format stays as it was.
void vSetTrussMark(CKapDoc* pDoc, const CStringArray& aItems)
{
    if (aItems.GetSize() < 3)
        return;
    const int nFamily = nScriptInt(aItems[0]);
    const int nVariant = nScriptInt(aItems[1]);
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr || nFamily < 0 || nFamily > nMaxTypeFamily || nVariant < 0 ||
        nVariant > pFormats->nGetVariantCount(nFamily))
        return;
    pFormats->vSetTypeName(nFamily, nVariant, aItems[2]);
    if (aItems.GetSize() > 3)
        pFormats->vSetMarkFormat(nFamily, nVariant, aItems[3]);
}

// Compares the type by address, not by name or content. Objects in the list that are no walls are
// passed over.
bool bStandsOn(const CObArray& aWalls, const CRWallType* pType)
{
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)); pWall != nullptr && pWall->pGetType() == pType)
            return true;
    return false;
}

// The archive's wall types take the place of the project's. A type that a
// wall of the project, or one the script has read so far, still stands on
// stays in the list: dropping it would leave the wall pointing at nothing.
void vReadArchive(CKapDoc* pDoc, const CString& strArchive, const CObArray* pPendingWalls)
{
    CRWallTypeAr aRead;
    vReadWallArchive(strArchive, aRead);
    CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr();
    // Decided before anything is removed: an archive that yields no types leaves the project's
    // list as it was.
    if (aRead.GetSize() == 0 || pTypes == nullptr)
    {
        for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
            delete aRead.GetAt(i);
        return;
    }
    bool bCurrentKept = false;
    // Runs backwards because RemoveAt() moves the later entries down. With types A, B, C, a wall
    // on B and an archive of X and Y, the list ends as B, X, Y.
    for (INT_PTR i = pTypes->GetSize() - 1; i >= 0; --i)
    {
        CRWallType* pType = pTypes->GetAt(i);
        if (pType != nullptr && (bStandsOn(*pDoc->pGetWallAr(), pType) ||
                                 (pPendingWalls != nullptr && bStandsOn(*pPendingWalls, pType))))
        {
            bCurrentKept = bCurrentKept || pType == pDoc->pGetCurrentWallType();
            continue;
        }
        pTypes->RemoveAt(i);
        delete pType;
    }
    for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
        pTypes->Add(aRead.GetAt(i));
    // If the current type was not kept it has just been deleted, so the document must get another
    // one. The first type read exists, as an empty archive returned above.
    if (!bCurrentKept)
        pDoc->vSetCurrentWallType(aRead.GetAt(0));
}

void vAddNote(CKapDoc* pDoc, const CString& strTitle)
{
    CRNotes note;
    // A title the notes library does not know adds nothing.
    if (CRNotesAr* pNotes = pDoc->pGetNotesAr(); pNotes != nullptr && bFindNote(strTitle, note))
        pNotes->Add(note);
}

// Takes seven items: member kind, quantity, width, height, length, gross length and grade. With
// fewer the line does nothing; further ones are ignored. The project's piece list takes the new
// piece over.
void vAddLooseTimber(CKapDoc* pDoc, const CStringArray& aItems)
{
    if (aItems.GetSize() < 7)
        return;
    auto* pPiece = new CRSepPiece;
    pPiece->m_nMemberKind = short(nScriptInt(aItems[0]));
    pPiece->m_nQuantity = short(nScriptInt(aItems[1]));
    pPiece->m_dWidth = dScriptReal(aItems[2]);
    pPiece->m_dHeight = dScriptReal(aItems[3]);
    pPiece->m_dLength = dScriptReal(aItems[4]);
    pPiece->m_dGrossLength = dScriptReal(aItems[5]);
    pPiece->m_strGrade = aItems[6];
    pDoc->pGetPieceAr()->Add(pPiece);
}

// The script numbers paper sizes 1 A2, 2 A3, 3 A4 and 4 .. 9 for the
// printer's own sizes; anything larger is a paper code as it stands.
short nPaperCode(int nItem, short nKept)
{
    // Indexed by the script's number less 1: 1 gives 66, 3 gives 9, 4 gives -1 and 9 gives -6.
    // From 10 on the number itself is the code, and below 1 the size already set is kept.
    static const short anCodes[] = {66, 8, 9, -1, -2, -3, -4, -5, -6};
    if (nItem < 1)
        return nKept;
    return nItem <= 9 ? anCodes[nItem - 1] : short(nItem);
}

// The items are type, paper, PDF, copies and, if wanted, paper size and orientation. A type
// outside the known range is ignored.
void vSetPrintWizardEntry(CKapDoc* pDoc, const CStringArray& aItems)
{
    if (aItems.GetSize() < 4)
        return;
    const int nType = nScriptInt(aItems[0]);
    CRPrintingTypeAr* pEntries = pDoc->pGetPrintingTypes();
    if (pEntries == nullptr || nType < PRINTING_TYPE_LAYOUT || nType > PRINTING_TYPE_TRUSSES_VIEWER)
        return;
    const int nAt = pEntries->nFind(nType);
    // Starts from the entry the type already has, so whatever the line leaves out keeps its value.
    // A line of four items changes paper, PDF and copies and leaves size and orientation alone.
    CRPrintingType entry = nAt >= 0 ? pEntries->GetAt(nAt) : CRPrintingType();
    entry.nType = nType;
    entry.bPaper = nScriptInt(aItems[1]) != 0;
    entry.bPdf = nScriptInt(aItems[2]) != 0;
    entry.nCopies = short(nScriptInt(aItems[3]));
    if (aItems.GetSize() > 4 && nType != PRINTING_TYPE_TRUSSES)
    {
        const int nSize = nScriptInt(aItems[4]);
        // Layouts, part lists and 3D views print on A2 to A4 only.
        if (!(nType <= PRINTING_TYPE_3D && nSize > 3))
            entry.nPaperSize = nPaperCode(nSize, entry.nPaperSize);
    }
    // For these types an orientation in the line is passed over.
    const bool bBatched = nType >= PRINTING_TYPE_BATCHED_CUTTING && nType <= PRINTING_TYPE_TRUSSES;
    if (aItems.GetSize() > 5 && !bBatched)
        entry.nOrientation = short(nScriptInt(aItems[5]));
    if (nAt >= 0)
        pEntries->SetAt(nAt, entry);
    else
        pEntries->Add(entry);
}

// Both client-file keys end here, so the number and the switch in setting 78 are written together.
void vSetClientFileSet(CKapDoc* pDoc, int nNumber)
{
    pDoc->vSetCommonInt(79, short(nNumber));
    pDoc->vSetCommonInt(78, 1);
}

// The keys with a record, a list or a rule of their own; false for a key
// none of them knows.
bool bSetSpecial(CKapDoc* pDoc, const CString& strKey, const SSetValue& v, const CObArray* pPendingWalls)
{
    // The position is the index of the job text, 0 to 5; DRAWNO follows as 6 because its
    // placeholders must be filled in first.
    static const char* const apszTexts[] = {"TEXT1", "TEXT2", "TEXT3", "TEXT4", "JOBNO", "CODENO"};
    if (const int n = nFindWord(apszTexts, strKey); n >= 0)
        pDoc->vSetJobText(n, v.strText);
    else if (strKey.CompareNoCase("DRAWNO") == 0)
        pDoc->vSetJobText(6, strDrawingNumber(pDoc, v.strText));
    else if (strKey.CompareNoCase("PRODSET") == 0)
    {
        pDoc->vSetCommonInt(254, v.nFlag);
        // The number is raised to at least 2, while the flag keeps what was written: "0" gives 0
        // and 2, "1" gives 1 and 2, "5" gives 1 and 5.
        pDoc->vSetCommonInt(255, std::max<short>(v.nInt, 2));
    }
    else if (strKey.CompareNoCase("PITCH") == 0)
        vSetPitch(pDoc, v.dReal);
    else if (strKey.CompareNoCase("FIXEDZ") == 0)
        pDoc->vSetCommonInt(114, v.nFlag);
    else if (const int n = nFindWord(g_apszDeadKeys, strKey); n >= 0)
        pDoc->pGetDeadLoad()->vSetLoad(n, v.dReal);
    else if (const int n = nFindWord(g_apszLiveKeys, strKey); n >= 0)
        pDoc->pGetLiveLoad()->vSetLoad(n + 1, v.dReal);
    else if (const int n = nFindWord(g_apszBracingCodeKeys, strKey); n >= 0)
        pDoc->pGetBracing()->vSetItemValue(n, int(v.nInt));
    else if (const int n = nFindWord(g_apszBracingDistKeys, strKey); n >= 0)
        pDoc->pGetBracing()->vSetItemDouble(n, v.dReal);
    else if (const SIntKey* pKey = pFindKey(g_aDimKeys, strKey))
        pDoc->pGetDimensions()->vSetDim(pKey->nSetting, int(v.nInt));
    else if (const SIntKey* pKey = pFindKey(g_aGradeKeys, strKey))
        pDoc->pGetDimensions()->vSetGrade(pKey->nSetting, v.strText);
    else if (strKey.CompareNoCase("TRUSSMARK") == 0)
        vSetTrussMark(pDoc, v.aItems);
    else if (strKey.CompareNoCase("ARCHIVE") == 0)
        vReadArchive(pDoc, v.strText, pPendingWalls);
    else if (strKey.CompareNoCase("NoteTitle") == 0)
        vAddNote(pDoc, v.strText);
    else if (strKey.CompareNoCase("CLIENTFILESNAME") == 0)
    {
        // The settings change just when the name is found; a number given directly is stored
        // without a lookup.
        if (const short n = nFindClientConfig(v.strText); n > 0)
            vSetClientFileSet(pDoc, n);
    }
    else if (strKey.CompareNoCase("CLIENTFILESNUMBER") == 0)
        vSetClientFileSet(pDoc, v.nInt);
    else if (strKey.CompareNoCase("LooseTimber") == 0)
        vAddLooseTimber(pDoc, v.aItems);
    else if (strKey.CompareNoCase("PrintWizard") == 0)
        vSetPrintWizardEntry(pDoc, v.aItems);
    else if (strKey.CompareNoCase("WallPanelOpeningLevels") == 0)
    {
        // Levels beyond the fifth are ignored, and with fewer the remaining settings keep their
        // values: "0,2100" sets 100 to 0 and 101 to 2100.
        for (INT_PTR i = 0; i < v.aItems.GetSize() && i < nOpeningLevelCount; ++i)
            pDoc->vSetCommonReal(nOpeningLevelBase + int(i), dScriptReal(v.aItems[i]));
    }
    else
        return false;
    return true;
}
} // namespace kvscriptsettings

// Splits the line into key and value and tries the tables before the special keys. "DIM_TC 195" is
// in neither g_aIntKeys nor g_aRealKeys, so bSetSpecial() finds it in g_aDimKeys and sets entry 0
// to 195. pPendingWalls are the walls read but not yet in the project; it may be null and matters
// to ARCHIVE alone.
void vReadSetCommand(const CString& strArgs, const CObArray* pPendingWalls)
{
    using namespace kvscriptsettings;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The key ends at the first space, and the rest is the value, further spaces included, so
    // titles may hold several words.
    const int nBlank = strArgs.Find(' ');
    const CString strKey = nBlank >= 0 ? strArgs.Left(nBlank) : strArgs;
    SSetValue v;
    if (nBlank >= 0)
        v.strText = strArgs.Mid(nBlank + 1).TrimLeft(" \t");
    v.nInt = short(nScriptInt(v.strText));
    v.dReal = dScriptReal(v.strText);
    v.nFlag = v.nInt != 0 ? 1 : 0;
    if (v.strText.Find(',') >= 0)
        vSplitScriptArgs(v.strText, v.aItems);

    if (const SIntKey* pKey = pFindKey(g_aIntKeys, strKey))
        pDoc->vSetCommonInt(pKey->nSetting, v.nInt);
    else if (const SIntKey* pKey = pFindKey(g_aRealKeys, strKey))
        pDoc->vSetCommonReal(pKey->nSetting, v.dReal);
    else
        bSetSpecial(pDoc, strKey, v, pPendingWalls);
}
