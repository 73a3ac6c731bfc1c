#pragma once
// Analytics event ids sent to the host activity. Senders pass the numbers to Flurry::OnEvt
// directly; this list documents them. Two members are bases of families: 11000 + stage
// number (a pass that advances the stage) and 4000 + stage number (a stage skipped by video).
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// clang-format off
VT_ENUM(AnalysisEvt, int32_t,
        analysis_home_show = 10001,
        analysis_start_btn = 10002,
        analysis_gdpr_close = 10003,
        analysis_gdpr_accept = 10004,
        analysis_gdpr_age = 10005,
        analysis_setting_sound = 10006,
        analysis_setting_vibrate = 10007,
        analysis_setting_personal_ad = 10008,
        analysis_stage_finish_begin = 11000,
        analysis_ad_by_dead_video_finish = 2005,
        analysis_ad_by_dead_video_home_interrupt = 2006,
        analysis_ad_by_nextlv_video_finish = 2011,
        analysis_ad_by_nextlv_video_home_interrupt = 2012,
        analysis_ad_by_skin_show_btn = 2014,
        analysis_ad_by_skin_show_nobtn = 2015,
        analysis_ad_by_skin_video_btn = 2016,
        analysis_ad_by_skin_video_finish = 2017,
        analysis_ad_by_skin_video_home_interrupt = 2018,
        analysis_ad_by_star_show_btn = 2021,
        analysis_ad_by_star_show_nobtn = 2022,
        analysis_ad_by_star_video_btn = 2023,
        analysis_ad_by_star_video_finish = 2024,
        analysis_ad_by_star_video_home_interrupt = 2025,
        analysis_ad_by_skip_show_btn = 3002,
        analysis_ad_by_skip_show_nobtn = 3003,
        analysis_ad_by_skip_video_btn = 3004,
        analysis_ad_by_skip_video_finish = 3005,
        analysis_ad_by_skip_video_home_interrupt = 3006,
        analysis_stage_skip_begin = 4000)
// clang-format on

}  // namespace game
