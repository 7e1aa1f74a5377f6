// Events of a component's own classes, as the runtime's projection keeps
// them: handlers are held agile (callable from any thread), the list is
// copied under the event's lock and the handlers run outside it in
// registration order; a handler that fails is reported (the thread's error
// information) and the others still run; one whose target is gone
// (RPC_E_DISCONNECTED and its kin) is removed.
#pragma once

#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtXaml.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// True for the failures that say a handler's target has disconnected.
inline bool KvIsDisconnected(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == HRESULT(0x800706BAL) || hr == HRESULT(0x89020001L);
}

template <class... Args>
class KvEvent
{
public:
    using Handler = std::function<void(Args...)>;

    KvEventToken Add(Handler fnHandler)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto pList = std::make_shared<List>(m_pList ? *m_pList : List());
        pList->emplace_back(++m_nNextToken, std::move(fnHandler));
        m_pList = pList;
        return m_nNextToken;
    }

    void Remove(KvEventToken token)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pList)
            return;
        auto pList = std::make_shared<List>(*m_pList);
        std::erase_if(*pList, [token](const auto& e) { return e.first == token; });
        m_pList = pList;
    }

    void Raise(Args... args)
    {
        std::shared_ptr<const List> pList;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            pList = m_pList;
        }
        if (!pList)
            return;
        for (const auto& entry : *pList) {
            try {
                entry.second(args...);
            } catch (const CKvHResultError& e) {
                KvOriginateError(e.code(), L"event handler failed");
                if (KvIsDisconnected(e.code()))
                    Remove(entry.first);
            } catch (...) {
                KvOriginateError(E_FAIL, L"event handler failed");
            }
        }
    }

    size_t nCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pList ? m_pList->size() : 0;
    }

private:
    using List = std::vector<std::pair<KvEventToken, Handler>>;
    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_pList;
    KvEventToken m_nNextToken = 0;
};
