// How the pages of the truss property sheet tell each other about changes:
// a trussmark typed on the General page (event 10) and the Autofit page's
// attic switch (event 11).
#pragma once

class CPtrList;

enum : int {
    nPageEventMarkChanged = 10,
    nPageEventAttic = 11,
};

class CGPageObserver
{
public:
    virtual ~CGPageObserver() = default;
    virtual void vOnPageEvent(int nCode, int nValue) = 0;
};

// Pages that must not write values of the old mark into members that move
// to another mark: once the mark changed they leave their values alone.
class CRMarkChangeObserver : public CGPageObserver
{
public:
    void vOnPageEvent(int nCode, int nValue) override;
    bool bMarkUnchanged() const { return m_bMarkUnchanged != 0; }

protected:
    unsigned char m_bMarkUnchanged = 1;
};

// An observer already listed, or none, is not added twice.
void vAddObserver(CPtrList& list, CGPageObserver* pObserver);
void vNotifyPageObservers(CPtrList* pList, int nCode, int nValue);
