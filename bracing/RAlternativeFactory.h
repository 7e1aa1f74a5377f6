// The diagonal generators in the plane of the top chords (rafter), of the
// bottom chords (ceiling) and of the plywood panels on the rafters. Their
// candidates are the chord brace records of the trusses' design files; a
// run that finds no braces on its own is tried again joined with a
// neighbouring run that continues it before its trusses are reported.
#pragma once

#include "bracing/RBraceFactory.h"

class CRAlternativeFactory : public CRBraceFactory
{
public:
    using CRBraceFactory::CRBraceFactory;

    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    int nGetSpacing() override;

    // With no alternative run, pAlternative is null.
    virtual void vDistributeRun(CRBraceRun& aRun, CRBraceRun* pAlternative, CObArray& aUnbraced);
    virtual bool bAcceptPair(const CRBraceRun& aRun);

    // The chord records of the requested kind, placed on every truss of the
    // group whose design file has them.
    void vGetChordPairs(const CObArray& aTrusses, int nKind, CRBraceRun& aCandidates);
    // One entry per run; null where the run has no alternative.
    void vBuildAlternativeRuns(const CRBraceRunList& aRuns, CRBraceRunList& aAlternatives);
    static bool bContinues(const CRBraceRun& aX, const CRBraceRun& aY);
    static bool bEndsMisaligned(const CRBraceRun& aRun);
    static void vSwapAllEnds(CRBraceRun& aRun);
    static void vStartAtShortEnd(CRBraceRun& aRun);
};

// Appends each truss of the run once.
void vAddRunTrusses(const CRBraceRun& aRun, CObArray& aOutput);

class CRCeilingFactory : public CRAlternativeFactory
{
public:
    explicit CRCeilingFactory(CKapDoc* pDoc, int nType = 3) : CRAlternativeFactory(pDoc, nType) {}
    // Ceiling bracing reports no truss as unbraced.
    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    bool bIgnoreOpening(CROpening* pOpening) override;
};

class CRRafterUKFactory : public CRAlternativeFactory
{
public:
    explicit CRRafterUKFactory(CKapDoc* pDoc, int nType = 4) : CRAlternativeFactory(pDoc, nType) {}
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    bool bIgnoreOpening(CROpening* pOpening) override;
    // Runs starting on a hip or hip corner truss are left alone.
    bool bAcceptPair(const CRBraceRun& aRun) override;
};

class CRPlywoodUKFactory : public CRAlternativeFactory
{
public:
    explicit CRPlywoodUKFactory(CKapDoc* pDoc) : CRAlternativeFactory(pDoc, 17) {}
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    bool bIgnoreOpening(CROpening* pOpening) override;
    bool bAcceptPair(const CRBraceRun& aRun) override;
};
