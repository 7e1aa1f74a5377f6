#include "app/RUndoManager.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

namespace
{
// Records a cancelled edit never discards keep their entries; a bound keeps
// a long session of accepted edits from piling them up.
constexpr size_t nMaxOpenRecordsUm = 64;
}

CRUndoManager::~CRUndoManager()
{
    vClear();
}

bool CRUndoManager::bRecordStep(UINT nCmdId, int nFlags)
{
    (void)nCmdId;
    (void)nFlags;
    if (m_arRecorded.size() >= nMaxOpenRecordsUm)
        m_arRecorded.erase(m_arRecorded.begin());
    m_arRecorded.push_back(nullptr);
    return false;
}

void CRUndoManager::vDiscardRecordedStep()
{
    if (m_arRecorded.empty())
        return;
    CMemFile* pRecorded = m_arRecorded.back();
    m_arRecorded.pop_back();
    if (!m_bEnabled || pRecorded == nullptr)
        return;
    for (int i = 0; i < nGetStepCount(); ++i)
    {
        if (m_arSteps[i] != pRecorded)
            continue;
        vRemoveStep(i);
        if (m_nInd > i)
            --m_nInd;
        return;
    }
}

void CRUndoManager::vAddStep(CMemFile* pStep, UINT nCmdId)
{
    m_arSteps.InsertAt(m_nInd, pStep);
    m_arCmdIds.InsertAt(m_nInd, nCmdId);
    ++m_nInd;
}

void CRUndoManager::vRemoveStep(int nPos)
{
    if (nPos < 0 || nPos >= nGetStepCount())
        AfxThrowInvalidArgException();
    CMemFile* pStep = m_arSteps[nPos];
    for (CMemFile*& p : m_arRecorded)
        if (p == pStep)
            p = nullptr;
    delete pStep;
    m_arSteps.RemoveAt(nPos);
    m_arCmdIds.RemoveAt(nPos);
}

void CRUndoManager::vClear()
{
    for (int i = 0; i < nGetStepCount(); ++i)
        delete m_arSteps[i];
    m_arSteps.RemoveAll();
    m_arCmdIds.RemoveAll();
    delete m_pTop;
    m_pTop = nullptr;
    m_nInd = 0;
    m_arRecorded.clear();
}
