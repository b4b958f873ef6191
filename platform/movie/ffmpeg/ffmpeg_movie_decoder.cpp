// The movie module: FFmpeg decoding behind MovieDecoder, built as a shared object of its own.
#include "platform/movie/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "platform/movie/byte_range_reader.h"

namespace plat {
namespace {

constexpr int kIoBufferSize = 16 * 1024;
constexpr int kMaxSide = 4096;                           // larger pictures are refused as damage
constexpr std::size_t kMaxSoundBytes = 64u << 20;        // the sound track is cut here
constexpr std::uint32_t kMaxDurationMs = 6u * 3600000u;  // six hours: a larger stated length is damage

int read_packet(void* opaque, std::uint8_t* buffer, int size) {
  auto* reader = static_cast<ByteRangeReader*>(opaque);
  const long got = reader->read(buffer, static_cast<std::size_t>(std::max(size, 0)));
  if (got == 0) return AVERROR_EOF;
  if (got < 0) return AVERROR(EIO);
  return static_cast<int>(got);
}

std::int64_t seek_range(void* opaque, std::int64_t offset, int whence) {
  auto* reader = static_cast<ByteRangeReader*>(opaque);
  if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(reader->length());
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = static_cast<std::int64_t>(reader->position());
      break;
    case SEEK_END:
      base = static_cast<std::int64_t>(reader->length());
      break;
    default:
      return -1;
  }
  if (offset > std::numeric_limits<std::int64_t>::max() - base) return -1;
  const std::int64_t target = base + offset;
  if (target < 0 || !reader->seek(static_cast<std::uint64_t>(target))) return -1;
  return target;
}

std::uint32_t to_ms(std::int64_t value, AVRational base) {
  if (value == AV_NOPTS_VALUE || value < 0 || base.den == 0) return 0;
  const std::int64_t ms = av_rescale_q(value, base, AVRational{1, 1000});
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, kMaxDurationMs));
}

// The kind of picture an image reader of FFmpeg's reads ("BMP" for "bmp_pipe", "image2pipe" as it is); empty
// for the readers of movies and sound.
std::string picture_kind(std::string_view reader) {
  constexpr std::string_view kPipe = "_pipe";
  if (reader.starts_with("image2")) return std::string(reader);
  if (reader.size() <= kPipe.size() || !reader.ends_with(kPipe)) return {};
  std::string kind(reader.substr(0, reader.size() - kPipe.size()));
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

// One demuxer over the range with a decoder for one stream of one kind.
struct Streams {
  std::unique_ptr<ByteRangeReader> reader;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int stream = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  bool drained = false;  // the demuxer has no more packets; the decoder is being flushed
  bool ended = false;
  std::uint32_t last_ms = 0;

  ~Streams() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // Opens the container and the best stream of `kind`; false with `error` set when either fails.
  bool open(const MovieByteRange& range, AVMediaType kind, std::string& error) {
    reader = ByteRangeReader::open(range, error);
    if (!reader) return false;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return fail(error, "out of memory");
    io = avio_alloc_context(buffer, kIoBufferSize, 0, reader.get(), read_packet, nullptr, seek_range);
    if (!io) {
      av_free(buffer);
      return fail(error, "out of memory");
    }
    format = avformat_alloc_context();
    if (!format) return fail(error, "out of memory");
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // QuickTime is tried first without probing every container format FFmpeg knows (most of the time an open
    // takes); anything else is probed from the start again.
    if (avformat_open_input(&format, nullptr, av_find_input_format("mov"), nullptr) < 0) {
      format = nullptr;  // freed by the failed open
      if (avio_seek(io, 0, SEEK_SET) != 0) return fail(error, "the movie's container is not readable");
      format = avformat_alloc_context();
      if (!format) return fail(error, "out of memory");
      format->pb = io;
      format->flags |= AVFMT_FLAG_CUSTOM_IO;
      if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) {
        format = nullptr;
        return fail(error, "the movie's container is not readable");
      }
      // FFmpeg reads a lone picture as a movie of one frame; a picture in a movie's place is no movie.
      if (const std::string picture = picture_kind(format->iformat->name); !picture.empty()) {
        error = "the bytes are a " + picture + " picture";
        return false;
      }
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
      return fail(error, "the movie's streams are not readable");
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, kind, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail(error, "no stream of that kind");
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    }
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
      return fail(error, "the movie's codec does not open");
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) return fail(error, "out of memory");
    return true;
  }

  static bool fail(std::string& error, const char* text) {
    error = text;
    return false;
  }

  AVRational time_base() const { return format->streams[stream]->time_base; }

  // The next decoded frame of the stream into `frame`; false at the end or on damage.
  bool decode_next() {
    while (!ended) {
      const int got = avcodec_receive_frame(codec, frame);
      if (got == 0) return true;
      if (got != AVERROR(EAGAIN)) {
        ended = true;  // end of stream, or a decoder that cannot go on
        break;
      }
      if (drained) {
        ended = true;
        break;
      }
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        drained = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        const int sent = avcodec_send_packet(codec, packet);
        // A damaged packet is skipped; the decoder tells at receive time when it cannot go on.
        (void)sent;
      }
      av_packet_unref(packet);
    }
    return false;
  }

  bool rewind() {
    if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(format, -1, std::numeric_limits<std::int64_t>::min(), 0, 0, 0) < 0) {
      return false;
    }
    avcodec_flush_buffers(codec);
    drained = false;
    ended = false;
    last_ms = 0;
    return true;
  }
};

AVSampleFormat sample_format_for(const WaveFormat& format) {
  return format.bits_per_sample == 16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_U8;
}

// The length a stream states (its own, else the container's), in milliseconds; 0 when neither is stated.
std::uint32_t stated_length(const Streams& streams, int stream) {
  const AVStream* s = streams.format->streams[stream];
  std::uint32_t ms = to_ms(s->duration, s->time_base);
  if (ms == 0 && streams.format->duration != AV_NOPTS_VALUE && streams.format->duration > 0)
    ms = to_ms(streams.format->duration, AVRational{1, AV_TIME_BASE});
  return ms;
}

// The sound track, decoded into the wave-out format as far as it is asked for, so that opening a movie costs
// no more than reading its headers. The bytes live in one buffer reserved at open for the whole track (as
// long as the container says, cut at kMaxSoundBytes), so that spans handed out stay good while more is
// decoded.
class SoundTrack {
 public:
  SoundTrack(std::unique_ptr<Streams> streams, const WaveFormat& format, std::uint32_t duration_ms)
      : streams_(std::move(streams)), bytes_per_sample_(format.channels * (format.bits_per_sample / 8)) {
    av_channel_layout_default(&out_layout_, format.channels);
    const AVCodecContext* codec = streams_->codec;
    if (av_channel_layout_copy(&in_layout_, &codec->ch_layout) < 0 || in_layout_.nb_channels <= 0) {
      av_channel_layout_uninit(&in_layout_);
      av_channel_layout_default(&in_layout_, 1);
    }
    const int in_rate = codec->sample_rate;
    if (bytes_per_sample_ <= 0 || in_rate <= 0 || in_rate > 384000 ||
        swr_alloc_set_opts2(&resampler_, &out_layout_, sample_format_for(format),
                            static_cast<int>(format.samples_per_second), &in_layout_, codec->sample_fmt,
                            in_rate, 0, nullptr) < 0 ||
        swr_init(resampler_) < 0) {
      swr_free(&resampler_);
      return;
    }
    // The stated length and a second more (a length the container does not state: ten minutes).
    const std::uint64_t stated_ms = duration_ms > 0 ? duration_ms + 1000ull : 600000ull;
    capacity_ = static_cast<std::size_t>(
        std::min<std::uint64_t>(kMaxSoundBytes, stated_ms * format.bytes_per_second() / 1000));
    capacity_ -= capacity_ % static_cast<std::size_t>(bytes_per_sample_);
    bytes_.reserve(capacity_);
  }
  ~SoundTrack() {
    swr_free(&resampler_);
    av_channel_layout_uninit(&in_layout_);
    av_channel_layout_uninit(&out_layout_);
  }
  SoundTrack(const SoundTrack&) = delete;
  SoundTrack& operator=(const SoundTrack&) = delete;

  bool usable() const { return resampler_ != nullptr; }

  std::span<const std::uint8_t> until(std::uint64_t wanted) {
    while (!finished_ && bytes_.size() < wanted) decode_more();
    return bytes_;
  }

 private:
  // One more frame of the track, or the resampler's last samples at its end.
  void decode_more() {
    if (!streams_->decode_next()) {
      append(nullptr, 0);  // what the resampler still holds
      finished_ = true;
      return;
    }
    AVFrame* f = streams_->frame;
    append(const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
    av_frame_unref(f);
  }

  void append(const std::uint8_t** input, int samples) {
    const int room = swr_get_out_samples(resampler_, samples);
    if (room <= 0) return;
    chunk_.resize(static_cast<std::size_t>(room) * bytes_per_sample_);
    std::uint8_t* planes[1] = {chunk_.data()};
    const int made = swr_convert(resampler_, planes, room, input, samples);
    if (made <= 0) return;
    std::size_t size = static_cast<std::size_t>(made) * bytes_per_sample_;
    // The track is cut where the reserved buffer ends: the buffer never moves.
    if (size >= capacity_ - bytes_.size()) {
      size = capacity_ - bytes_.size();
      finished_ = true;
    }
    bytes_.insert(bytes_.end(), chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(size));
  }

  std::unique_ptr<Streams> streams_;
  int bytes_per_sample_;
  SwrContext* resampler_ = nullptr;
  AVChannelLayout in_layout_{};
  AVChannelLayout out_layout_{};
  std::size_t capacity_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> chunk_;
  bool finished_ = false;
};

class FfmpegMovieDecoder : public MovieDecoder {
 public:
  FfmpegMovieDecoder(std::unique_ptr<Streams> video, MovieByteRange range, const WaveFormat& sound_format)
      : video_(std::move(video)), range_(std::move(range)), sound_format_(sound_format) {}
  static std::unique_ptr<FfmpegMovieDecoder> open(const MovieByteRange& range, const WaveFormat& sound_format,
                                                  std::string& error);

  const MovieInfo& info() const override { return info_; }
  std::optional<DecodedFrame> next_frame() override;
  bool rewind() override { return video_ ? video_->rewind() : true; }
  std::span<const std::uint8_t> sound_until(std::uint64_t bytes) override;
  const WaveFormat& sound_format() const override { return sound_format_; }

 private:
  std::unique_ptr<Streams> video_;
  MovieInfo info_;
  MovieByteRange range_;
  WaveFormat sound_format_;
  std::unique_ptr<SoundTrack> sound_;
  bool sound_tried_ = false;  // the track's own demuxer was opened (or failed to)
};

std::unique_ptr<FfmpegMovieDecoder> FfmpegMovieDecoder::open(const MovieByteRange& range,
                                                             const WaveFormat& sound_format,
                                                             std::string& error) {
  av_log_set_level(AV_LOG_QUIET);
  auto video = std::make_unique<Streams>();
  std::string video_error;
  if (!video->open(range, AVMEDIA_TYPE_VIDEO, video_error)) video.reset();
  if (video && (video->codec->width <= 0 || video->codec->height <= 0 || video->codec->width > kMaxSide ||
                video->codec->height > kMaxSide)) {
    video.reset();
    video_error = "the movie's picture size is out of range";
  }

  if (!video) {
    // A movie of sound alone: its sound must show at open that it decodes.
    auto sound = std::make_unique<Streams>();
    std::string sound_error;
    if (!sound->open(range, AVMEDIA_TYPE_AUDIO, sound_error)) {
      error = video_error;
      return nullptr;
    }
    const std::uint32_t sound_ms = stated_length(*sound, sound->stream);
    auto track = std::make_unique<SoundTrack>(std::move(sound), sound_format, sound_ms);
    if (!track->usable() || track->until(1).empty()) {
      error = "the movie has neither pictures nor sound";
      return nullptr;
    }
    auto decoder = std::make_unique<FfmpegMovieDecoder>(nullptr, range, sound_format);
    decoder->info_.has_audio = true;
    decoder->info_.duration_ms = sound_ms;
    decoder->sound_ = std::move(track);
    return decoder;
  }
  auto decoder = std::make_unique<FfmpegMovieDecoder>(std::move(video), range, sound_format);
  MovieInfo& info = decoder->info_;
  info.has_video = true;
  info.width = decoder->video_->codec->width;
  info.height = decoder->video_->codec->height;
  const AVFormatContext* format = decoder->video_->format;
  if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
    info.duration_ms = to_ms(format->duration, AVRational{1, AV_TIME_BASE});
  // The sound track gets a demuxer and decoder of its own when playing first asks for its bytes; here only
  // its stream and stated length are looked at.
  const AVCodec* sound_codec = nullptr;
  const int sound_stream =
      av_find_best_stream(decoder->video_->format, AVMEDIA_TYPE_AUDIO, -1, -1, &sound_codec, 0);
  if (sound_stream >= 0 && sound_codec != nullptr) {
    info.has_audio = true;
    info.duration_ms = std::max(info.duration_ms, stated_length(*decoder->video_, sound_stream));
  }
  return decoder;
}

std::span<const std::uint8_t> FfmpegMovieDecoder::sound_until(std::uint64_t bytes) {
  if (!sound_ && !sound_tried_ && info_.has_audio) {
    sound_tried_ = true;
    auto sound = std::make_unique<Streams>();
    std::string error;
    if (sound->open(range_, AVMEDIA_TYPE_AUDIO, error)) {
      auto track = std::make_unique<SoundTrack>(std::move(sound), sound_format_, info_.duration_ms);
      if (track->usable()) sound_ = std::move(track);
    }
  }
  return sound_ ? sound_->until(bytes) : std::span<const std::uint8_t>{};
}

std::optional<DecodedFrame> FfmpegMovieDecoder::next_frame() {
  if (!video_) return std::nullopt;
  Streams& s = *video_;
  if (!s.decode_next()) return std::nullopt;
  AVFrame* f = s.frame;
  DecodedFrame out;
  const std::int64_t stamp = f->best_effort_timestamp;
  out.time_ms = stamp == AV_NOPTS_VALUE ? s.last_ms : to_ms(stamp, s.time_base());
  s.last_ms = out.time_ms;
  const int w = info_.width;
  const int h = info_.height;
  if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide) {
    av_frame_unref(f);
    return std::nullopt;
  }
  s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                                  AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  if (!s.scaler) {
    av_frame_unref(f);
    return std::nullopt;
  }
  out.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
  std::uint8_t* planes[1] = {out.rgb.data()};
  const int strides[1] = {w * 3};
  sws_scale(s.scaler, f->data, f->linesize, 0, f->height, planes, strides);
  av_frame_unref(f);
  return out;
}

}  // namespace
}  // namespace plat

extern "C" __attribute__((visibility("default"))) plat::MovieDecoder* titles_open_movie_decoder(
    const plat::MovieByteRange& range, const plat::WaveFormat& sound_format, std::string& error) {
  return plat::FfmpegMovieDecoder::open(range, sound_format, error).release();
}
static_assert(std::is_same_v<decltype(&titles_open_movie_decoder), plat::OpenMovieDecoderFunction>);
