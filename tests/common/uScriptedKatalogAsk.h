// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue dialogs for tests: answers queued beforehand, every question
// recorded with what it was asked; an empty queue answers Storno.
#pragma once

#include "catalogue/uKatalogAsk.h"

#include <QQueue>
#include <QStringList>

class TScriptedKatalogAsk : public TKatalogAsk
{
public:
    void QueueOrientace(std::optional<int> answer) { m_orientace.enqueue(answer); }
    void QueuePolozeni(std::optional<int> answer) { m_polozeni.enqueue(answer); }
    // The entered sizes; the dialog's own rule decides what it keeps.
    void QueueDilecDST(double delka, double sirka, double tloustka)
    {
        m_dst.enqueue(TEntered{delka, sirka, tloustka});
    }
    void QueueDilecDSTStorno() { m_dst.enqueue(std::nullopt); }
    void QueueOlepeni(std::optional<TOlepeniVolba> answer) { m_olepeni.enqueue(answer); }
    void QueueDilec(std::optional<TDilecVolba> answer) { m_dilec.enqueue(answer); }
    void QueueKorpusSVH(std::optional<TKorpusSVH> answer) { m_svh.enqueue(answer); }

    // One line per question: the dialog and what it was given.
    const QStringList &Asked() const { return m_asked; }
    const TDilecDST &LastDilecDST() const { return m_lastDst; }
    const TKorpusSVH &LastKorpusSVH() const { return m_lastSvh; }

    std::optional<int> Orientace(int orientace) override;
    std::optional<int> Polozeni(TSpojDruh druh, int pozice) override;
    std::optional<TDilecDST> DilecDST(const TDilecDST &dst) override;
    std::optional<TOlepeniVolba> Olepeni() override;
    std::optional<TDilecVolba> Dilec(const QString &typ) override;
    std::optional<TKorpusSVH> KorpusSVH(const TKorpusSVH &svh) override;

private:
    struct TEntered
    {
        double delka, sirka, tloustka;
    };
    template <class T> static std::optional<T> Next(QQueue<std::optional<T>> &queue)
    {
        return queue.isEmpty() ? std::nullopt : queue.dequeue();
    }
    QQueue<std::optional<int>> m_orientace;
    QQueue<std::optional<int>> m_polozeni;
    QQueue<std::optional<TEntered>> m_dst;
    QQueue<std::optional<TOlepeniVolba>> m_olepeni;
    QQueue<std::optional<TDilecVolba>> m_dilec;
    QQueue<std::optional<TKorpusSVH>> m_svh;
    QStringList m_asked;
    TDilecDST m_lastDst;
    TKorpusSVH m_lastSvh;
};
