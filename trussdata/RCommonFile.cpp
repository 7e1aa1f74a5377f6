// The project's common file "general.zqi": the project-wide design
// settings every member shares, rewritten with every full exchange of a
// member; read back, the few keys the design program or the user change.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RBattenData.h"
#include "bracing/RBraceSettings.h"
#include "designlink/TrussCounts.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxColl.h"
#include "printing/NumberText.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeDefaults.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RExchangeSections.h"
#include "trussprops/RTrussAttic.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kvcommon
{
// Queues the strongback's depth, width and grade as one text, for example
// "35.000000,170.000000,C16". They come from the brace settings, which SProjectInputs does not
// hold, so this key is made again at every write instead of being kept.
void vWriteStrongbackSize(CKapDoc* pDoc, CProfileSectionWrites& writes)
{
    double dDepth = 0.0, dWidth = 0.0;
    CString strGrade;
    pDoc->pGetBraceSettings()->vGetStrongback(dDepth, dWidth, strGrade);
    vAddDesignFormat(writes, "Tralvek", "SB_dim", "%f,%f,%s", dDepth, dWidth, (LPCTSTR)strGrade);
}

const int aChipBoard[] = {146, 147, 148};
const int aPlasterBoard[] = {149, 150, 151};

// Stores a board setting only as a value its range accepts, otherwise as its default. The range
// test takes a short, so the second test catches numbers that fit only after narrowing: 65556
// would narrow to 20 and could pass, but 65556 is not 20 and the default is stored.
void vStoreBoardValue(CKapDoc* pDoc, int nSetting, int nValue)
{
    const bool bValid = CRTrussAttic::bIsValidAtticValue(short(nValue), nSetting) && nValue == short(nValue);
    pDoc->pGetCommon()->vSetReal(nSetting, bValid ? nValue : CRTrussAttic::nGetDefault(nSetting));
}

// A missing or empty key leaves the stored values, but not ones outside
// their range.
void vCheckBoardValues(CKapDoc* pDoc, const int* pBoards)
{
    // The real is cut to a whole number and stored again even when it is valid, so 12.7 comes back
    // as 12.
    for (int i = 0; i < 3; ++i)
        vStoreBoardValue(pDoc, pBoards[i], int(pDoc->dGetCommonReal(pBoards[i])));
}

void vReadAtticBoards(CKapDoc* pDoc, LPCTSTR pszFile)
{
    CDesignKeyItems aItems;
    const int nChip = aItems.nRead("Attic_EC5", "ChipBoard", "", 80, pszFile, CDesignKeyItems::eTrimmed);
    if (nChip == 0)
        vCheckBoardValues(pDoc, aChipBoard);
    // A short list sets only the boards it names: with two items the third board keeps its stored
    // value, and items beyond the third are ignored.
    for (int i = 0; i < nChip && i < 3; ++i)
        vStoreBoardValue(pDoc, aChipBoard[i], short(std::atoi(aItems[i])));
    const int nPlaster = aItems.nRead("Attic_EC5", "PlasterBoard", "", 80, pszFile, CDesignKeyItems::eTrimmed);
    if (nPlaster == 0)
        vCheckBoardValues(pDoc, aPlasterBoard);
    // The key's third item is a flag, not a board, and this table maps item positions to boards
    // around it. "15,12,1,10" puts 15, 12 and 10 into settings 149, 150 and 151 and the 1 into
    // 330. SProjectKeys::vMake writes the same order, so the two must change together.
    const int anToBoard[] = {0, 1, -1, 2};
    for (int i = 0; i < nPlaster && i < 4; ++i) {
        if (anToBoard[i] < 0)
            pDoc->vSetCommonInt(330, std::atoi(aItems[i]) != 0 ? 1 : 0);
        else
            vStoreBoardValue(pDoc, aPlasterBoard[anToBoard[i]], short(std::atoi(aItems[i])));
    }
}

// Takes the plate tolerance from the file and resets the design states when a real tolerance has
// changed. A missing key reads as -1 and is then handled just like a written -1.
void vReadPlateTolerance(CKapDoc* pDoc, LPCTSTR pszFile)
{
    double v = dReadAtof(CDesignKeyText("General", "PlateTolerance", "-1", 80, pszFile));
    // -1 stands for no tolerance and must escape the minimum, which would otherwise turn it into a
    // real one. Other values are raised to the minimum of the active document's code: with a
    // minimum of 5, a 3 from the file becomes 5.
    if (v != -1.0) {
        const CKapDoc* pActive = pGetActiveDoc();
        const double dMin = dCodeDefault5Or10(pActive != nullptr ? pActive->eDesignCode : pDoc->eDesignCode);
        v = std::max(v, dMin);
    }
    const double dOld = pDoc->dGetCommonReal(139);
    // The value has been through text, so a difference of up to 0.01 counts as no change; without
    // this margin rounding alone could reset designs.
    if (std::fabs(v - dOld) <= 0.01)
        return;
    pDoc->pGetCommon()->vSetReal(139, v);
    // A step to or from -1 is stored but resets nothing; only a change between two real tolerances
    // goes on to the reset, which covers all trusses of the project.
    if (v == -1.0 || dOld == -1.0)
        return;
    vResetDesignStates(*pDoc->pGetAllTrussAr());
}
} // namespace kvcommon

// The common file's keys that follow from the project alone, the same for
// every truss of a house: a pass over the house made each of them into its
// text again for every design file. They are made once and kept with all
// they are made of; any change of that makes them anew.
namespace kvcommon
{
// What the kept keys are made of, whole: every number and flag of the
// project's common record (compared to the bit), the texts and the other
// values they read.
struct SProjectInputs
{
    // The two document pointers serve only for comparison and a null test; vMake never follows
    // them. What it needs from the documents is copied into the fields below, so a document
    // created later at the same address is still told apart by its values.
    const CKapDoc* pDoc = nullptr;
    const CKapDoc* pActive = nullptr;
    short nCode = 0, nActiveCode = 0;
    bool bDeleted = false;
    int nActiveHipSquare = 0;
    int nTrussesNoPly = 0;
    bool bWindCalculated = false;
    short nWindZone = 0, nTerrainMix = 0;
    CString strTemplate, strPath, strLanguage, strPrefix, strLocation;
    // The arrays start zeroed because they are compared as raw memory, and vGatherInputs leaves
    // the rows of absent battens untouched.
    short anInt[CRCommon::nIntCount] = {};
    double adReal[CRCommon::nRealCount] = {};
    BYTE abFlag[CRCommon::nFlagCount] = {};
    bool abBatten[BATTEN_KINDS] = {};
    double adBatten[BATTEN_KINDS][7] = {};

    // Each array is compared on its own, since the whole struct holds padding and strings that a
    // raw comparison would misjudge. By bits, a NaN equals itself and does not force a remake each
    // time, while 0.0 and -0.0 differ. A field added to the struct must be added here and in
    // vGatherInputs, or its changes leave old keys in use.
    bool operator==(const SProjectInputs& o) const
    {
        return pDoc == o.pDoc && pActive == o.pActive && nCode == o.nCode && nActiveCode == o.nActiveCode &&
               bDeleted == o.bDeleted && nActiveHipSquare == o.nActiveHipSquare && nTrussesNoPly == o.nTrussesNoPly &&
               bWindCalculated == o.bWindCalculated && nWindZone == o.nWindZone && nTerrainMix == o.nTerrainMix &&
               std::memcmp(anInt, o.anInt, sizeof anInt) == 0 && std::memcmp(adReal, o.adReal, sizeof adReal) == 0 &&
               std::memcmp(abFlag, o.abFlag, sizeof abFlag) == 0 &&
               std::memcmp(abBatten, o.abBatten, sizeof abBatten) == 0 &&
               std::memcmp(adBatten, o.adBatten, sizeof adBatten) == 0 && strTemplate == o.strTemplate &&
               strPath == o.strPath && strLanguage == o.strLanguage && strPrefix == o.strPrefix &&
               strLocation == o.strLocation;
    }
};

// Copies everything the kept keys depend on out of the documents. It runs at every write, since
// only the fresh copy can show whether the kept keys still hold. The record passed in must be
// newly constructed, because missing battens are skipped, not cleared.
void vGatherInputs(CKapDoc* pDoc, const CKapDoc* pActive, short nActiveCode, SProjectInputs& in)
{
    in.pDoc = pDoc;
    in.pActive = pActive;
    in.nCode = pDoc->eDesignCode;
    in.nActiveCode = nActiveCode;
    in.bDeleted = pActive != nullptr && pActive->bDesignWasDeleted();
    in.nActiveHipSquare = pActive != nullptr ? pActive->nGetCommonInt(55) : 0;
    in.nTrussesNoPly = nGetFamilyQuantity(pDoc->eDesignCode, *pDoc->pGetAllTrussAr(), 0);
    // No truss is passed, as the answer is for the project. Inside a writing exchange the pressure
    // behind it is calculated once and reused by later callers.
    in.bWindCalculated = bWindFromCalculator(nullptr, pDoc);
    const CRWindInput* pWind = pDoc->pGetWindInput();
    in.nWindZone = pWind->m_nWindZone;
    in.nTerrainMix = pWind->m_nTerrainMix;
    in.strTemplate = pDoc->strGetTemplateName();
    in.strPath = pActive != nullptr ? pActive->GetPathName() : CString();
    in.strLanguage = pDoc->strGetCommonText(25);
    in.strPrefix = pDoc->strGetCommonText(9);
    in.strLocation = pDoc->strGetCommonText(26);
    const CRCommon& common = *pDoc->pGetCommon();
    for (int i = 0; i < CRCommon::nIntCount; ++i)
        in.anInt[i] = common.nGetInt(i);
    for (int i = 0; i < CRCommon::nRealCount; ++i)
        in.adReal[i] = common.dGetReal(i);
    for (int i = 0; i < CRCommon::nFlagCount; ++i)
        in.abFlag[i] = common.bGetFlag(i);
    for (int i = 0; i < BATTEN_KINDS; ++i) {
        const CRBattenData* p = pDoc->pGetBattenData(i);
        in.abBatten[i] = p != nullptr;
        if (p == nullptr)
            continue;
        // The order here is the order of the numbers in the BattenInfo rows that vMake formats.
        const double ad[7] = {p->dAWidth, p->dAHeight, p->dBWidth, p->dBHeight, p->dM1, p->dM2, p->dM3};
        std::memcpy(in.adBatten[i], ad, sizeof ad);
    }
}

// One kept key: its section and key are the program's own texts, which
// stay, but for a numbered key made with it.
struct SProjectKey
{
    enum EKind { eText, eDelete, eInt };
    LPCTSTR pszSection;
    // Null means the key is in strNumberedKey. vWrite picks the text only when writing, so an
    // entry its vector moves or copies never holds a pointer into its own string.
    LPCTSTR pszKey;
    EKind eKind;
    int nValue;
    CString strValue;
    CString strNumberedKey;
};

// The kept keys in runs, each handed to the write at its place among the
// keys of the truss itself and of the helpers that write their own.
struct SProjectKeys
{
    enum { nRuns = 5 };
    // False until the first vMake, so that default-constructed inputs are never taken for a made
    // set.
    bool bKept = false;
    SProjectInputs inputs;
    std::vector<SProjectKey> aRuns[nRuns];

    void vMake(const SProjectInputs& in);
    void vWrite(int nRun, CProfileSectionWrites& writes) const
    {
        for (const SProjectKey& k : aRuns[nRun]) {
            const LPCTSTR pszKey = k.pszKey != nullptr ? k.pszKey : (LPCTSTR)k.strNumberedKey;
            if (k.eKind == SProjectKey::eInt)
                writes.vAddInt(k.pszSection, pszKey, k.nValue);
            else
                writes.vAdd(k.pszSection, pszKey, k.eKind == SProjectKey::eDelete ? nullptr : (LPCTSTR)k.strValue);
        }
    }
};
// One set for each thread, so no lock is needed. It holds a single project's keys: a thread that
// alternates between two projects makes them anew at each switch.
thread_local SProjectKeys t_projectKeys;

// Builds all runs from the given inputs alone. A value read here from anywhere else that can
// change would escape the comparison and leave an outdated key in the file.
void SProjectKeys::vMake(const SProjectInputs& in)
{
    inputs = in;
    bKept = true;
    // The lambdas below capture this pointer by reference, so pointing it at another run sends all
    // later keys there.
    std::vector<SProjectKey>* pRun = &aRuns[0];
    for (auto& a : aRuns)
        a.clear();
    auto nInt = [&in](int n) { return int(in.anInt[n]); };
    auto dReal = [&in](int n) { return in.adReal[n]; };
    auto vFormat = [&pRun](LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFormat, auto... values) {
        pRun->push_back({pszSection, pszKey, SProjectKey::eText, 0, strDesignFormatted(pszFormat, values...), CString()});
    };
    auto vInt = [&pRun](LPCTSTR pszSection, LPCTSTR pszKey, int nValue) {
        pRun->push_back({pszSection, pszKey, SProjectKey::eInt, nValue, CString(), CString()});
    };
    // A null text becomes a delete entry, while an empty text stays a key with an empty value.
    auto vText = [&pRun](LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue) {
        pRun->push_back({pszSection, pszKey, pszValue != nullptr ? SProjectKey::eText : SProjectKey::eDelete, 0,
                         pszValue != nullptr ? CString(pszValue) : CString(), CString()});
    };

    vText("General", "OutputLanguage", in.strLanguage);
    vText("General", "LockPrinting", in.bDeleted ? "1" : "0");
    vFormat("General", "ActiveFile", "%i", nInt(78));
    vFormat("General", "FileCfg", "%i", nInt(79));
    vFormat("General", "LocalFiles", "%i", nInt(227));
    vText("General", "FromTemplate", in.strTemplate);
    CString strFolder, strTitle, strExtension;
    // With no active document the title stays empty, and ProjectName is written empty.
    if (in.pActive != nullptr)
        vSplitPath(in.strPath, strFolder, strTitle, strExtension);
    vText("General", "ProjectName", strTitle);
    if (nInt(140) != 0)
        vFormat("General", "TransCost", "%f", dReal(61));
    else
        vText("General", "TransCost", "-1");
    // For codes outside the UK the null makes this a delete entry, so a prefix left from an
    // earlier code does not stay.
    vText("General", "Prefix", bIsUKCode(in.nCode) ? (LPCTSTR)in.strPrefix : nullptr);
    vFormat("General", "IntLayout", "%d", nInt(196));
    vFormat("General", "IntStab", "%d", in.abFlag[3] ? 1 : 0);
    vFormat("AutoNew", "HipTcMatch", "%i", nInt(86));
    vFormat("AutoNew", "HipMonoTcMatch", "%i", nInt(87));
    vFormat("AutoNew", "HipUseTCL", "%i", nInt(89));
    vFormat("AutoNew", "HipFlip", "%i", nInt(150));
    vFormat("AutoNew", "HipMonoIncBC", "%i", nInt(181));
    // Two documents have a say: the active one must have its setting 55 on, and only then does
    // this project's setting 251 go out; otherwise the key is 0.
    vFormat("AutoNew", "HipMonoSqTop", "%i", in.pActive != nullptr && in.nActiveHipSquare != 0 ? nInt(251) : 0);
    // The second number is cut, not rounded: reals 6.5 and 2.9 give "6.50,2".
    if (nInt(263) != 0)
        vFormat("AutoNew", "SmallSpanBC", "%.2f,%d", dReal(96), int(dReal(97)));
    else
        vText("AutoNew", "SmallSpanBC", "0");
    if (nInt(90) != 0)
        vFormat("AutoFit", "HipOpenLim", "%.1f,%.1f,%.1f", dReal(43), dReal(44), dReal(45));
    else
        vText("AutoFit", "HipOpenLim", "0");
    vFormat("AutoFit", "Stub", "%f,%f,%i,%i,%i", dReal(46), dReal(47), nInt(97), nInt(98), nInt(99));
    vFormat("AutoFit", "IntSup", "%i,%i,%f,%i,%i,%f", nInt(103), nInt(105), dReal(49), nInt(104), nInt(106),
            dReal(50));
    vFormat("AutoFit", "HipCutSet", "%f,%i,%i", dReal(67), nInt(166), nInt(167));
    vFormat("AutoFit", "ValleyWeb", "%i,%f", nInt(110), dReal(53));
    vFormat("AutoFit", "SpandrelWeb", "%d,%.2f", nInt(232), dReal(77));
    vFormat("AutoFit", "HipSmartWeb", "%d", nInt(142) == 1 ? 0 : nInt(177));
    vFormat("AutoFit", "HipSmartSplice", "%d", nInt(142) == 1 ? 0 : nInt(228));
    vFormat("General", "TrussNoPly", "%d", in.nTrussesNoPly);
    vFormat("General", "NoPro", "%d", nInt(155));
    vFormat("Version", "NewRes", "%d", nInt(191));
    if (nInt(234) != 0)
        vFormat("AutoFit", "RaiseSupNotch", "%.2f", dReal(80));
    else
        vText("AutoFit", "RaiseSupNotch", "-1");

    // The truss's joist sizes come between.
    pRun = &aRuns[1];
    // Zero means not set and is replaced by a fixed size: settings 0 and 120 give "122,120".
    vFormat("Tralvek", "MaxWidth", "%d,%d", nInt(252) == 0 ? 122 : nInt(252), nInt(256) == 0 ? 97 : nInt(256));
    vFormat("Tralvek", "MinBlockThickness", "%d", nInt(347) == 0 ? 35 : nInt(347));

    // The strongback's size comes between.
    pRun = &aRuns[2];
    vInt("Tralvek", "SpanLimitSB", nInt(322));
    // The active document's code decides here, not the project's own. Both branches fill the same
    // limit keys but from different settings, and QvnEC5Vibration is inverted in the second:
    // setting 342 at 0 writes 1.
    if (!bIsEurocodeGBOrIS(in.nActiveCode)) {
        vInt("Tralvek", "DeflectionLimit", nInt(268));
        if (nInt(319) != 0)
            vInt("Tralvek", "DeflectionLimitEC5", nInt(317));
        vInt("Tralvek", "QvnEC5Vibration", nInt(319));
    }
    else {
        vInt("Tralvek", "DeflectionLimitEC5", nInt(344));
        vInt("Tralvek", "DeflectionLimit", nInt(343));
        vInt("Tralvek", "QvnEC5Vibration", nInt(342) == 0 ? 1 : 0);
        vInt("Tralvek", "ApplyInstantaneousLimit", nInt(355));
        vFormat("Tralvek", "InstantaneousLimit", "%.02f,%d", dReal(164), nInt(365));
        vFormat("Tralvek", "SolidInstantaneousLimit", "%.02f", dReal(165));
    }

    // The bracing sizes come between; then one row per roof covering,
    // numbered from 1 and carrying its index from 0.
    pRun = &aRuns[3];
    // This is the number of kinds, not of rows. Absent kinds leave gaps in the numbering: with
    // three kinds and the second absent, the rows are BattenInfo_1 with index 0 and BattenInfo_3
    // with index 2.
    vInt("Bracing", "BattenInfo", BATTEN_KINDS);
    for (int i = 0; i < BATTEN_KINDS; ++i) {
        if (!in.abBatten[i])
            continue;
        const double* a = in.adBatten[i];
        pRun->push_back({"Bracing", nullptr, SProjectKey::eText, 0,
                         strDesignFormatted("%i,%f,%f,%f,%f,%f,%f,%f", i, a[0], a[1], a[2], a[3], a[4], a[5], a[6]),
                         strDesignFormatted("BattenInfo_%i", i + 1)});
    }

    // The boards of a joist truss or code come between.
    pRun = &aRuns[4];
    if (bIsEurocodeGBOrIS(in.nActiveCode)) {
        vFormat("Attic_EC5", "PlasterBoard", "%.0f,%.0f,%d,%.0f", dReal(149), dReal(150), nInt(330), dReal(151));
        vFormat("Attic_EC5", "ChipBoard", "%.0f,%.0f,%.0f", dReal(146), dReal(147), dReal(148));
    }
    vText("General", "PlateTolerance", strFormatDouble(dReal(139), 3));
    // -1 tells that the wind pressure does not come from the calculator, whatever zone is stored.
    vInt("WindAndSnow", "WindZone", in.bWindCalculated ? in.nWindZone : -1);
    vInt("WindAndSnow", "Mischkategorie", in.nTerrainMix);
    vInt("WindAndSnow", "SnowZone", nInt(267));
    vInt("WindAndSnow", "Altitude", nInt(179));
    vText("WindAndSnow", "Location", in.strLocation);
    vInt("MetalworkOptions", "MinDepthLMMasonryHanger", nInt(358));
    vInt("MetalworkOptions", "AllowSlideShoes", nInt(360));
}
} // namespace kvcommon

// Direction 0 reads the few keys taken back; any other value writes the whole set.
void CRTruss::vExchangeProjectFile(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvcommon;
    if (pDoc == nullptr)
        return;
    const CKapDoc* pActive = pGetActiveDoc();
    const short nActiveCode = pActive != nullptr ? pActive->eDesignCode : pDoc->eDesignCode;
    if (nDirection == 0) {
        pDoc->pGetCommon()->vSetText(25, strReadDesignKey("General", "OutputLanguage", "", 80, pszFile));
        // -1 serves as the sign of a missing key, so the stored setting then stays as it is.
        const int nLocal = iGetProfileInt("General", "LocalFiles", -1, pszFile);
        if (nLocal != -1)
            pDoc->vSetCommonInt(227, nLocal);
        vReadPlateTolerance(pDoc, pszFile);
        vReadAtticBoards(pDoc, pszFile);
        return;
    }

    // Every key below is made from the project in memory: the keys of each
    // run of one section go in one write, the helpers' keys too, since a
    // single write finds the file, its section and its key again each time.
    SProjectInputs inputs;
    vGatherInputs(pDoc, pActive, nActiveCode, inputs);
    SProjectKeys& kept = t_projectKeys;
    if (!kept.bKept || !(kept.inputs == inputs))
        kept.vMake(inputs);
    CProfileSectionWrites writes(pszFile);
    // The runs and the helpers' keys are interleaved in a fixed order; a key moved to another run
    // in vMake also moves in the write.
    kept.vWrite(0, writes);
    pDoc->pGetDimensions()->vWriteJoistSection(writes, *this, pDoc);
    kept.vWrite(1, writes);
    vWriteStrongbackSize(pDoc, writes);
    kept.vWrite(2, writes);
    vWriteProjectBracingSizes(pDoc, writes);
    kept.vWrite(3, writes);
    // These keys depend on this truss's family as well as on the code, so they cannot be among the
    // kept ones, which all trusses share, and are read straight from the project.
    if (m_Type.m_nFamily == 8 || nActiveCode == 109 || nActiveCode == 112) {
        auto dReal = [pDoc](int n) { return pDoc->dGetCommonReal(n); };
        auto nInt = [pDoc](int n) { return int(pDoc->nGetCommonInt(n)); };
        vAddDesignFormat(writes, "Tralvek", "ChipBoard", "%.0f,%f,%i,%.0f", dReal(128), dReal(129), nInt(310),
                         dReal(130));
        vAddDesignFormat(writes, "Tralvek", "PlasterBoard", "%.0f,%f,%i,%.0f", dReal(141), dReal(142), nInt(318),
                         dReal(143));
    }
    kept.vWrite(4, writes);
}
