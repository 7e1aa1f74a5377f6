/*
 * Checks the functions that answer questions about the active document's design code from that
 * code's .int file, and those that find the design program's folders. The tests write small code
 * files, make a document active with vSetForcedDoc and compare the answers, including the defaults
 * for missing keys. The last test turns the profile cache on and runs a CCodeFileAnswersPass,
 * changing the code, the file or the active document midway to see that kept answers are dropped.
 * The forced document is shared state, so each test sets it back to null before its document goes
 * out of scope.
 */
#include "project/tests/SystemFolderTest.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/DesignCodeHold.h"
#include "app/KapDoc.h"
#include "app/tests/ProfileCacheOnHere.h"
#include "platform/afx/AfxTempl.h"
#include "project/DesignCodeFile.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <filesystem>
#include <functional>
#include <string>

namespace
{
class DesignCodeFileTest : public SystemFolderTest
{
};
} // namespace

TEST_F(DesignCodeFileTest, ReadersFollowTheActiveCode)
{
    // Code 3 gets a file with nothing but its number, so every question asked about it later must
    // fall back to a default.
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\n");
    vWriteSystemFile("code_SA.int", "[ZOL]\nCodeNr=15\nSteel=1\n[Code]\nManLoadActive=2\nWindOnOverhangActive=1\n"
                                    "WindOnOverhangDefault=3\n[BuildingDimensions]\nShow=1\nType=2\n"
                                    "[SplicePin]\nTypes=4, 7,x,12\n[Durations]\nSnow=5\n");
    EXPECT_FALSE(bCodeIsSteel()) << "no document, no code file";
    CKapDoc doc;
    doc.eDesignCode = 15;
    vSetForcedDoc(&doc);
    EXPECT_TRUE(bCodeIsSteel());
    EXPECT_TRUE(bCodeHasManLoad());
    // The file has no DeadUplift key, and a missing key reads as false.
    EXPECT_FALSE(bCodeHasDeadUplift());
    EXPECT_EQ(nCodeWindOnOverhangDefault(), 3);
    EXPECT_TRUE(bCodeShowsBuildingDimensions());
    // Show=1 is enough for the dimensions to be shown, but Type=2 does not count as the full set.
    EXPECT_FALSE(bCodeHasFullBuildingDimensions());
    // A missing building type gives -1, as does the missing wind duration below, so neither can be
    // mistaken for a stored 0.
    EXPECT_EQ(nGetCodeBuildingTypeDefault(), -1);
    EXPECT_EQ(nGetCodeSnowDuration(), 5);
    EXPECT_EQ(nGetCodeWindDuration(), -1);
    CArray<int, int> aPins;
    // An entry put in beforehand shows that the reader appends and does not clear the array.
    aPins.Add(1);
    vGetCodeSplicePinTypes(aPins);
    // One entry from before plus four from "4, 7,x,12". The space before 7 is ignored, and x
    // becomes 0 instead of being left out, so the later entries keep their positions.
    ASSERT_EQ(aPins.GetSize(), 5);
    EXPECT_EQ(aPins[1], 4);
    EXPECT_EQ(aPins[2], 7);
    EXPECT_EQ(aPins[3], 0);
    EXPECT_EQ(aPins[4], 12);

    // Plain assignment is enough here, as the readers look at the document's code on each call.
    doc.eDesignCode = 3;
    EXPECT_FALSE(bCodeIsSteel()) << "read again for the code now held";
    EXPECT_EQ(nCodeWindOnOverhangDefault(), 0);
    // The file is rewritten while its code stays active, and the next question already sees
    // Steel=1.
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\nCode=UKX\nSteel=1\n");
    EXPECT_TRUE(bCodeIsSteel()) << "nothing is cached";
    vSetForcedDoc(nullptr);
}

TEST_F(DesignCodeFileTest, DesignProgramFolders)
{
    // The lookup goes through two files: the program's own ini names STELMARK.INI, and the [ENV]
    // section there holds the folders.
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\nZOL2=c:\\zol\\sys;c:\\other\nZOL3=c:\\zol\\job\\\n"
                                                   "ZOL3UKX=c:\\zol\\ukjob\n");
    // Code=UKX is the ending tried on the folder keys, which makes ZOL3UKX the job folder's key
    // for this code.
    vWriteSystemFile("code_UK.int", "[ZOL]\nCode=UKX\n");
    CKapDoc doc;
    doc.eDesignCode = 3;
    vSetForcedDoc(&doc);
    CString strFolder;
    EXPECT_TRUE(bGetZolJobFolder(strFolder));
    // ZOL3UKX wins over the plain ZOL3, and the closing backslash missing from the stored value is
    // added.
    EXPECT_EQ(strFolder, CString("c:\\zol\\ukjob\\"));
    EXPECT_TRUE(bGetZolSystemFolder(strFolder));
    // ZOL2 holds a list separated by semicolons, and only its first folder is returned.
    EXPECT_EQ(strFolder, CString("c:\\zol\\sys\\")) << "no folder of the code: the plain one";
    EXPECT_TRUE(bGetZolBaseSystemFolder(strFolder));
    EXPECT_EQ(strFolder, CString("c:\\zol\\sys\\"));
    vSetForcedDoc(nullptr);
}

// A pass over a house's trusses asks the code file the same few questions
// for every truss: the answers kept for it must give way to a code changed,
// a file held anew after something let it go, another active document and a
// file the cache does not hold.
TEST_F(DesignCodeFileTest, APassKeepsTheCodeFileAnswersOnlyWhileTheFileIsHeldAsItWas)
{
    const char* const pszSA = "[WindLoad]\nGableWind=1\n[Code]\nDeadUplift=1\n[Dead]\nFactor=1\n"
                              "[BuildingType]\nShow=2\n";
    // The [Code] and [Dead] sections are missing here, so two answers turn false through absence
    // and the other two through changed values. An answer kept from the earlier file would show up
    // in any of the four.
    const char* const pszChanged = "[WindLoad]\nGableWind=0\n[BuildingType]\nShow=5\n";
    struct SAnswers
    {
        bool bGableWind, bDeadUplift, bDeadFactor;
        int nBuildingType;
        bool operator==(const SAnswers&) const = default;
    };
    // Alone, or the two a truss's load section asks together.
    const auto answers = [](bool bTogether = false) {
        if (bTogether)
        {
            // One call fetches two of the answers at once. It has to agree with the separate
            // questions below, whichever is asked first.
            const SCodeUpliftAndGableWind both = CodeUpliftAndGableWind();
            return SAnswers {both.bGableWind, both.bDeadUplift, bCodeWantsDeadLoadFactor(), nGetCodeBuildingTypeShow()};
        }
        return SAnswers {bCodeHasGableWind(), bCodeHasDeadUplift(), bCodeWantsDeadLoadFactor(),
                         nGetCodeBuildingTypeShow()};
    };
    const SAnswers sa {true, true, true, 2};
    const SAnswers changed {false, false, false, 5};
    const SAnswers none {false, false, false, 0};
    // Each case starts with code 15 active and its answers already kept, applies one change, and
    // names the answers that must hold right after it.
    const struct
    {
        const char* pszName;
        std::function<void(CKapDoc& doc, CKapDoc& other)> fnBetween;
        SAnswers expected;
    } aCases[] = {
        {"the same code set again", [](CKapDoc& doc, CKapDoc&) { doc.vSetDesignCode(15); }, sa},
        {"the code changed", [](CKapDoc& doc, CKapDoc&) { doc.vSetDesignCode(3); }, none},
        {"the file let go, changed and held anew",
         [&](CKapDoc& doc, CKapDoc&) {
             // The order matters: the file is changed on disk while it is held, the cache then
             // lets it go, and setting the same code again makes the document hold the new
             // content.
             doc.vSetDesignCode(15);
             vWriteSystemFile("code_SA.int", pszChanged);
             vCloseAllProfilesInCache();
             doc.vSetDesignCode(15);
             EXPECT_TRUE(bIsProfileOpenInCache(doc.strGetCodeFile())) << "held again";
         },
         changed},
        {"another document active", [](CKapDoc&, CKapDoc& other) { vSetForcedDoc(&other); }, none},
        {"another document of the same code with a code file of its own",
         [&](CKapDoc&, CKapDoc& other) {
             // The second document has the same code number but finds a code file in its own job
             // folder, so the number alone cannot tell whether kept answers still apply.
             WriteHostFile(DrivePath("c/job2/code_SA.int"), pszChanged);
             other.m_strJobFolder = "C:\\job2";
             other.eDesignCode = 15;
             vSetForcedDoc(&other);
         },
         changed},
        {"the code set as a project's read sets it", [](CKapDoc& doc, CKapDoc&) { doc.eDesignCode = 3; }, none},
        {"a file held as missing, then made on disk after the cache let it go",
         [&](CKapDoc& doc, CKapDoc&) {
             std::filesystem::remove(DrivePath("c/kap/sys/code_SA.int"));
             vCloseAllProfilesInCache();
             doc.vSetDesignCode(15);
             // A missing file gives the defaults, and those must not outlive the file being
             // created below.
             EXPECT_EQ(answers(), none) << "missing";
             vCloseAllProfilesInCache();
             vWriteSystemFile("code_SA.int", pszSA);
         },
         sa},
        {"the document's hold let go while another holds the file, and its code set again",
         [&](CKapDoc& doc, CKapDoc& other) {
             other.eDesignCode = 15;
             // With two holders, letting go for one document must not close the file under the
             // other. Setting the code again makes the first document a holder once more, so the
             // file stays open after the second lets go.
             vHoldDesignCodeFile(&other, other.strGetCodeFile());
             EXPECT_EQ(answers(), sa);
             doc.vSetDesignCode(15);
             vLetGoDesignCodeFile(&doc);
             EXPECT_EQ(answers(), sa);
             doc.vSetDesignCode(15);
             vLetGoDesignCodeFile(&other);
             EXPECT_TRUE(bIsProfileOpenInCache(doc.strGetCodeFile())) << "held for the document";
         },
         sa},
        {"the file let go, then changed on disk",
         [&](CKapDoc&, CKapDoc&) {
             // Nothing holds the file again afterwards, so the answers have to come from the disk
             // and not from what was kept.
             vCloseAllProfilesInCache();
             vWriteSystemFile("code_SA.int", pszChanged);
         },
         changed},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Made anew for each case and before the files are written, so the cache is on for this
        // case only.
        CProfileCacheOnHere cacheOn;
        vWriteSystemFile("code_SA.int", pszSA);
        vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\n");
        CKapDoc doc;
        CKapDoc other;
        // Code 3 has a file without any of the keys asked for, so making this document active must
        // give the empty answers.
        other.eDesignCode = 3;
        vSetForcedDoc(&doc);
        // Uses the setter rather than assigning eDesignCode, because the setter also makes the
        // document hold the code file.
        doc.vSetDesignCode(15);
        {
            const CCodeFileAnswersPass pass;
            // Asked before the change so that there are answers to go stale; without this the
            // cases would prove nothing.
            EXPECT_EQ(answers(), sa);
            EXPECT_EQ(answers(true), sa) << "asked again";
            c.fnBetween(doc, other);
            EXPECT_EQ(answers(true), c.expected);
            EXPECT_EQ(answers(), c.expected);
        }
        // The pass ended with the block above, so this answer is given without it and must be the
        // same.
        EXPECT_EQ(answers(), c.expected) << "after the pass";
        vSetForcedDoc(nullptr);
    }
}
