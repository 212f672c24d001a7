/*
 * Turns the sequential runs' task times and the processor scan into one point for each count of
 * processors, then writes those points as warnings, as a text table and as an SVG picture.
 * ScalingOf has to run first, since the other three functions only read the Scaling it returns.
 * Model speedups come from PredictedSpeedups and measured ones from the scan's pairs. A count the
 * scan did not measure keeps an empty optional, so each reader tests Measured before using it.
 */
#include "comparebench/Scaling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "comparebench/Report.h"
#include "comparebench/TaskNames.h"
#include "pictures/Svg.h"

namespace {

// Spaces that bring the text to the width given, counted in letters, not bytes.
std::string PaddedTo(const std::string& text, std::size_t width) {
    std::size_t letters = 0;
    for (const char c : text) {
        // In UTF-8 the bytes after a character's first have the top bits 10, so they are not
        // counted: "ó" is two bytes but one letter. Counting bytes would push the columns after
        // Polish text or "…" out of line.
        letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // Text that fills or exceeds the width still gets one space, so neighbouring columns never
    // touch. The test also keeps the unsigned subtraction from wrapping round.
    return text + std::string(width > letters ? width - letters : 1, ' ');
}

// Each value is one task's own median over the repetitions, so their sum need not equal
// figures.Work, which is the median of whole runs' totals.
std::array<double, 5> SequentialTaskSeconds(const Figures& figures) {
    std::array<double, 5> tasks{};
    for (std::size_t k = 0; k < 5; ++k) {
        tasks[k] = figures.Tasks[k].SequentialSeconds;
    }
    return tasks;
}

// Mixes two bases on purpose of the Measured field: Min and Max are the pairs' ratios, while
// Median is replaced by median over median. Sequential 10, 12, 20 and threaded 5, 4, 8 give ratios
// 2, 3, 2.5, so Min is 2 and Max 3, but Median becomes 12 / 5 = 2.4, not 2.5.
Summary MeasuredSpeedup(const Comparison& pairs) {
    std::vector<double> sequential;
    std::vector<double> threaded;
    std::vector<double> ratios;
    // Repetitions without a partner in the other list are left out of the medians too, not only of
    // the ratios.
    for (std::size_t i = 0; i < std::min(pairs.Sequential.size(), pairs.Threaded.size()); ++i) {
        sequential.push_back(pairs.Sequential[i].Seconds);
        threaded.push_back(pairs.Threaded[i].Seconds);
        // A threaded time of zero yields no ratio, yet its seconds still count in the medians, so
        // Count may be smaller than the number of pairs.
        if (pairs.Threaded[i].Seconds > 0) {
            ratios.push_back(pairs.Sequential[i].Seconds / pairs.Threaded[i].Seconds);
        }
    }
    const double threadedMedian = Summarise(threaded).Median;
    Summary speedup = Summarise(ratios);
    speedup.Median = threadedMedian > 0 ? Summarise(sequential).Median / threadedMedian : 0;
    return speedup;
}

}  // namespace

Scaling ScalingOf(const Figures& figures, const std::vector<ScanPoint>& scan) {
    const std::array<double, 5> tasks = SequentialTaskSeconds(figures);
    // The range always reaches the greatest scanned count, so a measurement above 16 or above the
    // process's own processors still gets a point.
    int most = std::max(16, figures.Processors);
    for (const ScanPoint& point : scan) {
        most = std::max(most, point.Processors);
    }
    Scaling scaling;
    // The same task times as the models': the ceiling is where the bound stops.
    double work = 0;
    for (const double seconds : tasks) {
        work += seconds;
    }
    const double longest = *std::max_element(tasks.begin(), tasks.end());
    // Tasks of 4, 2, 2, 1 and 1 s give 10 / 4 = 2.5. When no task took time the ceiling is 1,
    // which avoids dividing by zero.
    scaling.Ceiling = longest > 0 ? std::max(work / longest, 1.0) : 1;
    // A ceiling of 2.5 is first reached at 3 processors. The small subtraction keeps a quotient
    // such as 3.0000000001, a rounding error above 3, from being raised to 4.
    scaling.Plateau = static_cast<int>(std::ceil(scaling.Ceiling - 1e-9));
    // Points is filled in ascending order without gaps, so count p sits at index p - 1 and the
    // last point holds the greatest count. ScalingSvg relies on this for its axis.
    for (int p = 1; p <= most; ++p) {
        ScalingPoint point{p, PredictedSpeedups(tasks, p), std::nullopt};
        // If the scan holds the same count twice, the later entry replaces the earlier one.
        for (const ScanPoint& measured : scan) {
            if (measured.Processors == p) {
                point.Measured = MeasuredSpeedup(measured.Pairs);
            }
        }
        scaling.Points.push_back(point);
    }
    return scaling;
}

std::vector<std::string> ScalingWarnings(const Scaling& scaling, char separator) {
    std::vector<std::string> warnings;
    for (const ScalingPoint& point : scaling.Points) {
        // Testing Min means that even the slowest pair beat the bound. The 1 % margin absorbs
        // timing noise: with a bound of 2.50 a least ratio of 2.52 stays silent, and 2.53 warns.
        if (point.Measured && point.Measured->Min > point.Predicted.Bound * 1.01) {
            warnings.push_back(
                "na " + OnProcessors(point.Processors) +
                " każda para była szybsza, niż pozwala granica (najmniej " +
                Decimal(point.Measured->Min, 2, separator) + " przy granicy " +
                Decimal(point.Predicted.Bound, 2, separator) +
                "): procesory tej maszyny nie są równie szybkie (w maszynie wirtualnej często "
                "tak bywa) albo maszyna była zajęta. Porównuj te liczby ostrożnie.");
        }
    }
    return warnings;
}

std::string ScalingText(const Options& options, const Figures& figures, const Scaling& scaling,
                        char separator) {
    std::string text =
        "\nco dałoby więcej procesorów (przyspieszenie wątków; modele z czasów zadań w jednym "
        "wątku):\n"
        "procesory  zmierzone (pary)          granica  równy podział  kolejno bez podziału\n";
    for (const ScalingPoint& point : scaling.Points) {
        std::string measured = point.Measured
                                   ? Decimal(point.Measured->Median, 2, separator) + " (" +
                                         Decimal(point.Measured->Min, 2, separator) + " … " +
                                         Decimal(point.Measured->Max, 2, separator) + ")"
                                   : std::string("-");
        const std::string processors = std::to_string(point.Processors);
        // Right-aligns the count in nine columns, so "16" gets seven spaces before it. Capping the
        // length at 8 leaves at least one space and keeps the unsigned subtraction from going
        // below zero.
        text += std::string(9 - std::min<std::size_t>(processors.size(), 8), ' ') + processors +
                "  " + PaddedTo(measured, 24) +
                PaddedTo(Decimal(point.Predicted.Bound, 2, separator), 9) +
                PaddedTo(Decimal(point.Predicted.EqualShare, 2, separator), 15) +
                Decimal(point.Predicted.ListScheduling, 2, separator) + "\n";
    }
    // Where the longest task stops the curve.
    std::size_t longest = 0;
    // The strict comparison keeps the first of equally long tasks. The index is zero-based, while
    // TaskNameOf below is given the task's number, hence the + 1 there.
    for (std::size_t k = 1; k < 5; ++k) {
        if (figures.Tasks[k].SequentialSeconds > figures.Tasks[longest].SequentialSeconds) {
            longest = k;
        }
    }
    text += "Krzywa spłaszcza się od " + FromProcessors(scaling.Plateau) +
            ": najdłuższe zadanie (" + TaskNameOf(options, static_cast<int>(longest) + 1) + ", " +
            Duration(figures.Tasks[longest].SequentialSeconds, separator) +
            ") musi się wykonać w całości, a cała praca to " + Duration(figures.Work, separator) +
            ", więc więcej niż " + Decimal(scaling.Ceiling, 2, separator) +
            " razy szybciej być nie może, ile by nie było procesorów.\n";
    return text;
}

namespace {

std::string Number(double value) {
    return SvgNumber(value);
}

}  // namespace

std::string ScalingSvg(const Options& options, const Scaling& scaling, char separator) {
    constexpr double Width = 760;
    constexpr double Height = 500;
    constexpr double Left = 70;
    constexpr double Right = 30;
    constexpr double Top = 60;
    constexpr double Bottom = 130;
    // Needs at least one point, because back() on an empty vector is undefined. ScalingOf always
    // supplies sixteen or more.
    const int most = scaling.Points.back().Processors;
    double highest = scaling.Ceiling;
    for (const ScalingPoint& point : scaling.Points) {
        highest = std::max(highest, point.Predicted.Bound);
        if (point.Measured) {
            highest = std::max(highest, point.Measured->Max);
        }
    }
    // Adds at least half a unit of headroom and ends the axis on a whole number, so the top grid
    // line is drawn exactly at Top: 2.5 gives 3, and 2.6 gives 4.
    highest = std::ceil(highest + 0.5);
    // Count 1 lands on the left edge at 70 and the greatest on 730; with 16 counts each step is 44
    // pixels. The max avoids dividing by zero when there is only one count.
    const auto x = [&](double p) {
        return Left + (p - 1) / std::max(most - 1, 1) * (Width - Left - Right);
    };
    // SVG's y grows downwards, so the speedup is subtracted from the baseline: 0 lies at 370 and
    // highest at 60.
    const auto y = [&](double speedup) {
        return Height - Bottom - speedup / highest * (Height - Top - Bottom);
    };

    std::string svg = SvgOpening(Width, Height, "sans-serif", 13);
    svg +=
        "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Co dałoby więcej "
        "procesorów: wyrazy " +
        std::to_string(options.Terms[0]) + " " + std::to_string(options.Terms[1]) + " " +
        std::to_string(options.Terms[2]) + ", tablice " + std::to_string(options.Sizes[0]) + " " +
        std::to_string(options.Sizes[1]) + "</text>\n";
    // Axes and grid.
    for (int s = 0; s <= static_cast<int>(highest); ++s) {
        svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(y(s)) + "\" x2=\"" +
               Number(Width - Right) + "\" y2=\"" + Number(y(s)) +
               "\" stroke=\"#e5e5e5\"/>\n<text x=\"" + Number(Left - 8) + "\" y=\"" +
               Number(y(s) + 4) + "\" text-anchor=\"end\">" + std::to_string(s) + "</text>\n";
    }
    // Thins the labels so they do not crowd: up to 12 counts label each one, up to 24 every
    // second, beyond that every fourth. Counting starts at 1, so 16 processors show 1, 3 … 15 and
    // the last count goes unlabelled.
    const int step = most > 24 ? 4 : most > 12 ? 2 : 1;
    for (int p = 1; p <= most; p += step) {
        svg += "<text x=\"" + Number(x(p)) + "\" y=\"" + Number(Height - Bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>\n";
    }
    svg += "<text x=\"" + Number((Left + Width - Right) / 2) + "\" y=\"" +
           Number(Height - Bottom + 38) + "\" text-anchor=\"middle\">procesory</text>\n";
    svg += "<text x=\"16\" y=\"" + Number(Top - 12) + "\">przyspieszenie</text>\n";

    // The three models.
    struct Curve {
        const char* name;
        const char* colour;
        const char* dash;
        // A pointer to member lets one loop draw all three models, each curve picking its own
        // field of ModelSpeedups.
        double ModelSpeedups::*value;
    };
    const Curve curves[] = {
        {"granica: min(p, praca / najdłuższe zadanie)", "#222222", "", &ModelSpeedups::Bound},
        {"równy podział procesorów między zadania", "#1f77b4", "6 4", &ModelSpeedups::EqualShare},
        {"kolejno, każde zadanie do końca na jednym procesorze", "#ff7f0e", "2 3",
         &ModelSpeedups::ListScheduling}};
    for (const Curve& curve : curves) {
        std::string points;
        for (const ScalingPoint& point : scaling.Points) {
            points +=
                Number(x(point.Processors)) + "," + Number(y(point.Predicted.*(curve.value))) + " ";
        }
        svg +=
            "<polyline class=\"model\" data-model=\"" + std::string(curve.name) + "\" points=\"" +
            points + "\" fill=\"none\" stroke=\"" + curve.colour + "\" stroke-width=\"2\"" +
            (*curve.dash ? std::string(" stroke-dasharray=\"") + curve.dash + "\"" : "") + "/>\n";
    }
    // The measured points with their whiskers.
    for (const ScalingPoint& point : scaling.Points) {
        if (!point.Measured) {
            continue;
        }
        const double px = x(point.Processors);
        svg += "<g class=\"measured\" data-processors=\"" + std::to_string(point.Processors) +
               "\" data-median=\"" + SvgNumber(point.Measured->Median, 4) + "\">\n";
        svg += "<line x1=\"" + Number(px) + "\" y1=\"" + Number(y(point.Measured->Min)) +
               "\" x2=\"" + Number(px) + "\" y2=\"" + Number(y(point.Measured->Max)) +
               "\" stroke=\"#d62728\" stroke-width=\"1.5\"/>\n";
        svg += "<circle cx=\"" + Number(px) + "\" cy=\"" + Number(y(point.Measured->Median)) +
               "\" r=\"5\" fill=\"#d62728\"/>\n</g>\n";
    }
    // The plateau.
    if (scaling.Plateau <= most) {
        svg += "<text x=\"" + Number(x(scaling.Plateau)) + "\" y=\"" +
               Number(y(scaling.Ceiling) - 10) + "\" font-size=\"12\">od " +
               FromProcessors(scaling.Plateau) + " nie więcej niż " +
               Decimal(scaling.Ceiling, 2, separator) + " razy: najdłuższe zadanie</text>\n";
    }
    // The legend.
    double legendY = Height - Bottom + 62;
    // Walks the same array as the drawing loop, which keeps names, colours and dashes in step.
    // Three curves and the measured entry take baselines 432 to 480, inside the height of 500;
    // another curve needs a larger Bottom.
    for (const Curve& curve : curves) {
        svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(legendY - 4) + "\" x2=\"" +
               Number(Left + 30) + "\" y2=\"" + Number(legendY - 4) + "\" stroke=\"" +
               curve.colour + "\" stroke-width=\"2\"" +
               (*curve.dash ? std::string(" stroke-dasharray=\"") + curve.dash + "\"" : "") +
               "/>\n<text x=\"" + Number(Left + 38) + "\" y=\"" + Number(legendY) + "\">" +
               curve.name + "</text>\n";
        legendY += 16;
    }
    svg += "<circle cx=\"" + Number(Left + 15) + "\" cy=\"" + Number(legendY - 4) +
           "\" r=\"5\" fill=\"#d62728\"/>\n<text x=\"" + Number(Left + 38) + "\" y=\"" +
           Number(legendY) +
           "\">zmierzone (mediana; kreska: od najmniej do najwięcej w parach)</text>\n";
    svg += "</svg>\n";
    return svg;
}
