// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogZdroj.h"

#include "base/uPaths.h"
#include "base/uServerUrl.h"
#include "base/uUserInterface.h"
#include "catalogue/uParametric.h"
#include "data/uDMDatabase.h"
#include "db/uDatabaseConnect.h"
#include "db/uSqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// A server URL stays as written: it names no file to resolve.
QString ComparablePath(const QString &path)
{
    if (IsServerLocation(path))
        return path;
    const QFileInfo info(QDir::fromNativeSeparators(path));
    // canonicalFilePath resolves links and dot segments but is empty for a file that does not
    // exist, so a missing file is compared by its cleaned absolute path instead.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SameFile(const QString &a, const QString &b)
{
    return ComparablePath(a).compare(ComparablePath(b), Qt::CaseInsensitive) == 0;
}

double SizeValue(const QSqlQuery &query, int column)
{
    return query.value(column).isNull() ? 0.0 : query.value(column).toDouble();
}

} // namespace

TKatalogVolba KatalogVolba(
    const QString &name, const QString &registeredPath, const QString &openPath)
{
    if (name.isEmpty())
        return {true, {}};
    // A registered path decides alone. A name that equals the open catalogue's default alias but
    // is registered to another file therefore means that other file.
    if (!registeredPath.isEmpty())
        return {SameFile(registeredPath, openPath), registeredPath};
    return {name.compare(DefaultDatabaseAlias(openPath), Qt::CaseInsensitive) == 0, {}};
}

TKatalogVolba KatalogVolba(const QString &name, const QString &openPath)
{
    return KatalogVolba(name, name.isEmpty() ? QString() : GetDatabasePath(name), openPath);
}

int KatalogSeznamIndex(const QString &dbKorpus, const QStringList &aliases, const QString &openPath)
{
    // This test precedes the list search, so an alias that leads to the open file gives entry 0
    // even when it also stands in the list.
    if (KatalogVolba(dbKorpus, openPath).Otevreny)
        return 0;
    // The exact spelling wins over one that differs in case: with aliases KUCHYNE and Kuchyne, the
    // name Kuchyne gives 2, where the loop below alone would give 1. The added 1 skips the default
    // entry at the top.
    const qsizetype index = aliases.indexOf(dbKorpus, 0);
    if (index >= 0)
        return int(index) + 1;
    for (qsizetype i = 0; i < aliases.size(); ++i)
        if (aliases[i].compare(dbKorpus, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return -1;
}

TKatalogZdroj::TKatalogZdroj(TDMDatabase &dm)
    : m_dm(dm)
{
}

TKatalogZdroj::~TKatalogZdroj()
{
    Close();
}

void TKatalogZdroj::Open(const QString &name)
{
    Close();
    const TKatalogVolba volba = KatalogVolba(name, m_dm.KorpusPath());
    // The open catalogue is borrowed: m_own stays null, which sends Database() and Parametric() to
    // the data module.
    if (volba.Otevreny) {
        m_open = true;
        return;
    }
    if (volba.Path.isEmpty())
        throw EKatalogChybi(QStringLiteral("Databáze korpusů [%1] není zaregistrovaná.").arg(name));
    // A missing server database shows as the failed connection below.
    if (!IsServerLocation(volba.Path)
        && !QFileInfo(QDir::fromNativeSeparators(volba.Path)).isFile())
        throw EKatalogChybi(
            QStringLiteral("Soubor %1 neexistuje! Ve volbách změňte cesty k aliasům.")
                .arg(QDir::toNativeSeparators(volba.Path)));
    m_own = OpenCatalogueDatabase(
        volba.Path, QStringLiteral("Nepodařilo se připojit k databázi korpusů [%1].").arg(name));
    // These rules read the catalogue through the connection just made, but orders still through
    // the data module's.
    m_ownParametric = std::make_unique<TParametric>(m_own->Database(), m_dm.ADOConnectionZakazka());
    m_open = true;
}

void TKatalogZdroj::Close()
{
    // The rules' statements go before their connection.
    m_ownParametric.reset();
    m_own.reset();
    m_open = false;
}

QSqlDatabase TKatalogZdroj::Database() const
{
    // The choice rests on m_own alone, so Open has to come first; before it and after Close this
    // is the data module's connection.
    return m_own ? m_own->Database() : m_dm.ADOConnectionKorpus();
}

TParametric &TKatalogZdroj::Parametric() const
{
    return m_ownParametric ? *m_ownParametric : m_dm.Parametric();
}

TKatalogDilecRozmery KatalogDilecRozmery(TDMDatabase &dm, const QString &dbKorpus, int idDilce)
{
    TKatalogZdroj zdroj(dm);
    // Open stands outside the try block, so a catalogue that cannot be opened reaches the caller
    // and is not turned into zeros.
    zdroj.Open(dbKorpus);
    TKatalogDilecRozmery rozmery;
    try {
        // The query lives inside the try block and is gone before zdroj closes its connection.
        QSqlQuery query = ExecSql(zdroj.Database(),
            QStringLiteral("SELECT Delka, Sirka, Tloustka FROM kd_Dilce WHERE idDilce = ?"),
            {idDilce});
        if (query.next())
            rozmery = {SizeValue(query, 0), SizeValue(query, 1), SizeValue(query, 2)};
    } catch (const EKorvelError &) {
        // An unreadable row counts as missing: the size dialog then offers zeros.
    }
    return rozmery;
}

bool LoadKatalogList(const std::function<void()> &load, const std::function<void()> &close)
{
    try {
        // EKatalogChybi derives from EKorvelError, so its handler has to stay first or a missing
        // catalogue would show as an error. Exceptions of other types pass through without a call
        // to close.
        load();
        return true;
    } catch (const EKatalogChybi &e) {
        close();
        UI().ShowWarning(e.message());
    } catch (const EKorvelError &e) {
        close();
        UI().ShowError(e.message());
    }
    return false;
}
