/*
 * Builds the speedup picture as one string, appended from the opening tag to the closing one. SVG
 * paints in document order, so the grid lies under the model curves, and the curves under the
 * measured whiskers and dots. The curves and measured points come from scaling, while the ceiling
 * and plateau come from figures. The vertical limit and the greatest count must be settled before
 * anything is drawn, because the two coordinate lambdas capture them by reference.
 */
#include "comparebench/ScalingSvg.h"

#include <algorithm>
#include <cmath>

#include "comparebench/TaskNames.h"
#include "pictures/Svg.h"
#include "reporting/NumberText.h"

std::string ScalingSvg(const Options& options, const Figures& figures, const Scaling& scaling,
                       char separator) {
    constexpr double Width = 760;
    constexpr double Height = 500;
    constexpr double Left = 70;
    constexpr double Right = 30;
    constexpr double Top = 60;
    constexpr double Bottom = 130;
    // Reads the last point as the greatest count, so Points must be non-empty and in ascending
    // order.
    const int most = scaling.Points.back().Processors;
    // Starts from the ceiling and grows to cover the bounds and the upper whisker ends, since the
    // plateau label is placed by the ceiling even where no curve reaches it.
    double highest = figures.Ceiling;
    for (const ScalingPoint& point : scaling.Points) {
        highest = std::max(highest, point.Predicted.Bound);
        if (point.Measured) {
            highest = std::max(highest, point.Measured->Max);
        }
    }
    highest = std::ceil(highest + 0.5);
    // Spreads the counts evenly over the 660 pixels between the margins. A lone count divides by 1
    // instead of 0 and sits on the left edge.
    const auto x = [&](double p) {
        return Left + (p - 1) / std::max(most - 1, 1) * (Width - Left - Right);
    };
    // Measures up from the baseline at Height - Bottom, so the greatest speedup of the axis meets
    // the top margin. Dividing by highest cannot fail for a ceiling of 0 or more, as rounding up
    // after adding 0.5 gives at least 1.
    const auto y = [&](double speedup) {
        return Height - Bottom - speedup / highest * (Height - Top - Bottom);
    };

    std::string svg = SvgOpening(Width, Height, "sans-serif", 13);
    // An empty group draws nothing; it carries the figures as data attributes, so they can be read
    // from the picture without parsing its Polish text.
    svg += "<g class=\"figures\" data-bound=\"" + SvgNumber(figures.Bound, 6) +
           "\" data-ceiling=\"" + SvgNumber(figures.Ceiling, 6) + "\" data-plateau=\"" +
           std::to_string(figures.Plateau) + "\"/>\n";
    svg +=
        "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Co dałoby więcej "
        "procesorów: " +
        ChoicesText(options) + "</text>\n";
    // Axes and grid.
    for (int s = 0; s <= static_cast<int>(highest); ++s) {
        svg += "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(y(s)) + "\" x2=\"" +
               SvgNumber(Width - Right) + "\" y2=\"" + SvgNumber(y(s)) +
               "\" stroke=\"#e5e5e5\"/>\n<text x=\"" + SvgNumber(Left - 8) + "\" y=\"" +
               SvgNumber(y(s) + 4) + "\" text-anchor=\"end\">" + std::to_string(s) + "</text>\n";
    }
    // With 30 processors the step is 4 and the labels read 1, 5, 9 … 29.
    const int step = most > 24 ? 4 : most > 12 ? 2 : 1;
    for (int p = 1; p <= most; p += step) {
        svg += "<text x=\"" + SvgNumber(x(p)) + "\" y=\"" + SvgNumber(Height - Bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>\n";
    }
    svg += "<text x=\"" + SvgNumber((Left + Width - Right) / 2) + "\" y=\"" +
           SvgNumber(Height - Bottom + 38) + "\" text-anchor=\"middle\">procesory</text>\n";
    svg += "<text x=\"16\" y=\"" + SvgNumber(Top - 12) + "\">przyspieszenie</text>\n";

    // The three models.
    struct Curve {
        const char* name;
        const char* colour;
        // An empty string means a solid line: the code below tests its first character and then
        // omits the dash attribute.
        const char* dash;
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
            // The trailing space separates the coordinate pairs; after the last pair it is
            // harmless in an SVG points list.
            points += SvgNumber(x(point.Processors)) + "," +
                      SvgNumber(y(point.Predicted.*(curve.value))) + " ";
        }
        svg +=
            "<polyline class=\"model\" data-model=\"" + std::string(curve.name) + "\" points=\"" +
            points + "\" fill=\"none\" stroke=\"" + curve.colour + "\" stroke-width=\"2\"" +
            (*curve.dash ? std::string(" stroke-dasharray=\"") + curve.dash + "\"" : "") + "/>\n";
    }
    // The measured points with their whiskers.
    for (const ScalingPoint& point : scaling.Points) {
        // Counts that the scan skipped get no mark, and reading the optional without this test
        // would be undefined.
        if (!point.Measured) {
            continue;
        }
        const double px = x(point.Processors);
        svg += "<g class=\"measured\" data-processors=\"" + std::to_string(point.Processors) +
               "\" data-median=\"" + SvgNumber(point.Measured->Median, 4) + "\">\n";
        svg += "<line x1=\"" + SvgNumber(px) + "\" y1=\"" + SvgNumber(y(point.Measured->Min)) +
               "\" x2=\"" + SvgNumber(px) + "\" y2=\"" + SvgNumber(y(point.Measured->Max)) +
               "\" stroke=\"#d62728\" stroke-width=\"1.5\"/>\n";
        // The dot marks the median divided by the median, while the whisker spans the pairs' own
        // ratios, so the dot need not sit on any single pair's ratio.
        svg += "<circle cx=\"" + SvgNumber(px) + "\" cy=\"" + SvgNumber(y(point.Measured->Median)) +
               "\" r=\"5\" fill=\"#d62728\"/>\n</g>\n";
    }
    // The plateau.
    if (figures.Plateau <= most) {
        svg += "<text x=\"" + SvgNumber(x(figures.Plateau)) + "\" y=\"" +
               SvgNumber(y(figures.Ceiling) - 10) + "\" font-size=\"12\">od " +
               FromProcessors(figures.Plateau) + " nie więcej niż " +
               Decimal(figures.Ceiling, 2, separator) + " razy: najdłuższe zadanie</text>\n";
    }
    // The legend.
    double legendY = Height - Bottom + 62;
    // Each entry moves the baseline down by 16, and the measured entry after the loop uses the
    // value the loop leaves behind.
    for (const Curve& curve : curves) {
        svg += "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(legendY - 4) + "\" x2=\"" +
               SvgNumber(Left + 30) + "\" y2=\"" + SvgNumber(legendY - 4) + "\" stroke=\"" +
               curve.colour + "\" stroke-width=\"2\"" +
               (*curve.dash ? std::string(" stroke-dasharray=\"") + curve.dash + "\"" : "") +
               "/>\n<text x=\"" + SvgNumber(Left + 38) + "\" y=\"" + SvgNumber(legendY) + "\">" +
               curve.name + "</text>\n";
        legendY += 16;
    }
    svg += "<circle cx=\"" + SvgNumber(Left + 15) + "\" cy=\"" + SvgNumber(legendY - 4) +
           "\" r=\"5\" fill=\"#d62728\"/>\n<text x=\"" + SvgNumber(Left + 38) + "\" y=\"" +
           SvgNumber(legendY) +
           "\">zmierzone (mediana; kreska: od najmniej do najwięcej w parach)</text>\n";
    svg += "</svg>\n";
    return svg;
}
