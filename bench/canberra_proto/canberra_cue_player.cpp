/*
 * Plays cues through libcanberra and falls back to a beep when a sound cannot be played. play()
 * only records the cue and posts an event; event() later takes the cue and start() hands its file
 * to the library, cancelling the previous one. A failure reported on the library's thread comes
 * back through the event queue, where the playback id tells whether it still concerns the current
 * cue.
 */
#include "canberra_cue_player.h"

#include <QApplication>
#include <QDir>
#include <QEvent>

#include <canberra.h>

namespace {

const QEvent::Type startCue = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr std::array allCues = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No};

// Named by folder too: libcanberra plays a cached name without looking at
// the file, so a name shared by two folders plays the other folder's sound.
QByteArray eventId(const QString &folder, Cue cue)
{
    return "numbrillo-" + QByteArray::number(qHash(folder), 16) + "-" + cueFileName(cue).toLatin1();
}

} // namespace

CanberraCuePlayer::CanberraCuePlayer(const QString &folder, Beep beep, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_beep(std::move(beep))
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_set_driver(m_context, "pulse");
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Numbrillo",
                            CA_PROP_APPLICATION_ICON_NAME, "numbrillo", nullptr);
    // The context stays set on this return, so later cues still try it and beep if that attempt
    // fails.
    if (ca_context_open(m_context) != CA_SUCCESS)
        return;
    // Uploaded to the server's cache now, as ours does.
    for (const Cue cue : allCues) {
        const QByteArray file = QDir(m_folder).filePath(cueFileName(cue)).toLocal8Bit();
        ca_context_cache(m_context, CA_PROP_EVENT_ID, eventId(m_folder, cue).constData(),
                         CA_PROP_MEDIA_FILENAME, file.constData(), nullptr);
    }
}

CanberraCuePlayer::~CanberraCuePlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

void CanberraCuePlayer::play(Cue cue)
{
    // A waiting request already has its event queued, so a newer cue just replaces it: Si1 then
    // Si2 before the event loop runs starts Si2 alone.
    const bool posted = m_requested.has_value();
    m_requested = cue;
    if (!posted)
        QCoreApplication::postEvent(this, new QEvent(startCue), Qt::LowEventPriority - 1);
}

bool CanberraCuePlayer::event(QEvent *event)
{
    if (event->type() != startCue)
        return QObject::event(event);
    // Emptied before start(), so that a play() made from a slot on started or beeped posts an
    // event of its own.
    if (const std::optional<Cue> cue = std::exchange(m_requested, std::nullopt))
        start(*cue);
    return true;
}

void CanberraCuePlayer::start(Cue cue)
{
    if (!m_context) {
        beepNow(cue);
        return;
    }
    if (m_id)
        ca_context_cancel(m_context, m_id);
    // The first cue gets 1, leaving 0 to mean that none has been started.
    ++m_id;
    m_current = cue;
    const QByteArray file = QDir(m_folder).filePath(cueFileName(cue)).toLocal8Bit();
    ca_proplist *properties = nullptr;
    ca_proplist_create(&properties);
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, eventId(m_folder, cue).constData());
    ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file.constData());
    ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
    const int result = ca_context_play_full(m_context, m_id, properties, &onFinished, this);
    ca_proplist_destroy(properties);
    if (result == CA_SUCCESS)
        emit started(cue);
    else
        beepNow(cue);
}

void CanberraCuePlayer::onFinished(ca_context *, std::uint32_t id, int error, void *data)
{
    // On libcanberra's own thread. A cue that failed once under way beeps.
    if (error == CA_SUCCESS || error == CA_ERROR_CANCELED)
        return;
    auto *self = static_cast<CanberraCuePlayer *>(data);
    // Queued so that m_id and m_current are read on this object's thread. If cue 1 fails after cue
    // 2 has started, 1 no longer matches m_id and no late beep sounds.
    QMetaObject::invokeMethod(
        self,
        [self, id] {
            if (id == self->m_id && self->m_current)
                self->beepNow(*self->m_current);
        },
        Qt::QueuedConnection);
}

void CanberraCuePlayer::beepNow(Cue cue)
{
    if (m_beep)
        m_beep();
    else
        QApplication::beep();
    emit beeped(cue);
}
