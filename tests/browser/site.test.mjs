// The demo season's site as a reader's browser sees it: valid HTML on every page, and for one
// page of each kind no accessibility violation, no script or loading error, no sideways scrolling
// on a phone, and column sorting that works.
//
// Run by CTest (browser_site) as `node tests/browser/site.test.mjs`, with
//   HXL_LEAGUESITE     the leaguesite binary
//   HXL_SITE_DATA      a data folder leaguesite accepts as DATAPATH (the demo season diskette)
//   HXL_BROWSER_SHOTS  where the screenshots go
// It exits 77 (CTest's skip) when /usr/bin/chromium or node_modules is missing, so a developer
// without them is not blocked; under `node --test` it reports a skipped test instead, because the
// runner turns any exit status of a test file into a failure.
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..", "..");
const chromium = "/usr/bin/chromium";
const missing = [chromium, join(here, "node_modules")].filter((p) => !existsSync(p));

if (missing.length > 0) {
    const why = `needs ${missing.join(" and ")} (apt-get install chromium; npm ci in tests/browser)`;
    if (process.env.NODE_TEST_CONTEXT) {
        test("browser checks of the site", { skip: why }, () => {});
    } else {
        console.log(`skipped: ${why}`);
        process.exit(77);
    }
} else {
    await siteChecks();
}

async function siteChecks() {
    // Loaded only once they are known to be there, so that the skip above can happen.
    const { default: puppeteer } = await import("puppeteer-core");
    const { HtmlValidate } = await import("html-validate");

    const binary = process.env.HXL_LEAGUESITE ?? join(repo, "build", "leaguesite");
    const data = process.env.HXL_SITE_DATA ?? join(repo, "build", "dist", "disk3");
    const shots = process.env.HXL_BROWSER_SHOTS ?? join(repo, "build", "browser-shots");
    const axeScript = join(here, "node_modules", "axe-core", "axe.min.js");

    const work = mkdtempSync(join(tmpdir(), "leaguesite-browser-"));
    const site = join(work, "site");
    // The demo season with a season kept in its history and a game scheduled, so that the past
    // seasons and the schedule have pages too.
    const league = join(work, "data");
    cpSync(data, league, { recursive: true });
    const past = join(league, "HISTORY", "LEAGUE1", "SEASON1");
    mkdirSync(past, { recursive: true });
    for (const name of ["LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT", "PARAM.HXL", "RECORDS.HXL"])
        cpSync(join(league, name), join(past, name));
    cpSync(join(league, "ARCHIVE"), join(past, "ARCHIVE"), { recursive: true });
    const archived = readFileSync(join(past, "ARCHIVE", "LEAGUE1.ARC"), "latin1").split("\r\nARCHIVED,").length - 1;
    const leagueName = readFileSync(join(league, "LEAGUE.DAT")).subarray(0, 11).toString("latin1");
    writeFileSync(join(past, "SEASON.TXT"), ['"HOOPLEX PAST SEASON"', `"league",1,"${leagueName}"`, '"season",1',
        '"archived","2026-12-25T12:00:00"', `"games",${archived}`].map((l) => l + "\r\n").join(""), "latin1");
    const slots = ["2", "1,2,1,0,0,0,0,0,0,0", "3,4,3,1,0,0,0,0,0,0", ...Array(13).fill("0,0,0,0,0,0,0,0,0,0")];
    writeFileSync(join(league, "AUTO.SKD"), slots.map((l) => l + "\r\n").join(""), "latin1");
    const names = Array(15).fill(Array(8).fill('" "').join(","));
    writeFileSync(join(league, "AUTO.NMS"), names.map((l) => l + "\r\n").join(""), "latin1");
    execFileSync(binary, ["--out", site, league], { stdio: ["ignore", "pipe", "inherit"] });
    mkdirSync(shots, { recursive: true });
    process.on("exit", () => rmSync(work, { recursive: true, force: true }));

    const htmlFiles = readdirSync(site).filter((f) => f.endsWith(".html")).sort();
    // The lowest-numbered page of a kind: the demo season always has it.
    const firstOf = (prefix) => {
        const numbered = htmlFiles.filter((f) => f.startsWith(prefix));
        const number = (f) => f.match(/\d+/g).map(Number);
        numbered.sort((a, b) => {
            const x = number(a), y = number(b);
            for (let i = 0; i < Math.min(x.length, y.length); i++) if (x[i] !== y[i]) return x[i] - y[i];
            return x.length - y.length;
        });
        assert.ok(numbered.length > 0, `the site has no ${prefix}* page`);
        return numbered[0];
    };
    const kinds = {
        index: "index.html",
        standings: firstOf("league-").replace(/-leaders\.html$/, "-standings.html"),
        leaders: firstOf("league-").replace(/-standings\.html$/, "-leaders.html"),
        teamstats: firstOf("league-").replace(/-(standings|leaders)\.html$/, "-team-statistics.html"),
        team: firstOf("team-"),
        player: firstOf("player-"),
        boxscore: firstOf("game-"),
        records: "records.html",
        seasons: "seasons.html",
        schedule: "schedule.html",
    };

    test("every page passes html-validate", async () => {
        const config = JSON.parse(readFileSync(join(here, ".htmlvalidate.json"), "utf8"));
        const validator = new HtmlValidate(config);
        const problems = [];
        for (const file of htmlFiles) {
            const report = await validator.validateFile(join(site, file));
            for (const result of report.results)
                for (const m of result.messages) problems.push(`${file}:${m.line}:${m.column} ${m.ruleId}: ${m.message}`);
        }
        assert.ok(htmlFiles.length > 7, `only ${htmlFiles.length} pages were written`);
        assert.deepEqual(problems, [], problems.join("\n"));
    });

    describe("one page of each kind in Chromium", () => {
        let browser;
        before(async () => {
            browser = await puppeteer.launch({
                executablePath: chromium,
                headless: true,
                args: ["--no-sandbox", "--disable-gpu"],
            });
        });
        after(async () => browser?.close());

        for (const [kind, file] of Object.entries(kinds)) {
            test(`${kind} (${file})`, async () => {
                const page = await browser.newPage();
                const errors = [];
                // axe reads the style sheets back with XMLHttpRequest, which Chromium refuses for
                // file:// pages; that refusal is the audit's, not the page's.
                let auditing = false;
                page.on("console", (m) => m.type() === "error" && !auditing && errors.push(`console: ${m.text()}`));
                page.on("pageerror", (e) => errors.push(`script: ${e.message}`));
                page.on("requestfailed", (r) => !auditing && errors.push(`request: ${r.url()} ${r.failure()?.errorText}`));
                // Every check runs and all that fail are told at once, so one run shows the
                // whole list to fix.
                const findings = [];
                const check = async (what, body) => {
                    try {
                        await body();
                    } catch (e) {
                        findings.push(`${what}: ${e.message}`);
                    }
                };
                try {
                    await page.setViewport({ width: 1280, height: 900 });
                    await page.goto(pathToFileURL(join(site, file)).href, { waitUntil: "load" });
                    await page.screenshot({ path: join(shots, `${kind}-1280.png`), fullPage: true });

                    await check("axe-core", async () => {
                        await page.addScriptTag({ path: axeScript });
                        auditing = true;
                        const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
                        auditing = false;
                        assert.deepEqual(violations.map((v) => v.id), [], describeViolations(violations));
                    });
                    await check("sorting", () => checkSorting(page));

                    await page.setViewport({ width: 375, height: 800 });
                    // Afresh, so that the phone's picture shows the report's own order.
                    await page.reload({ waitUntil: "load" });
                    await page.screenshot({ path: join(shots, `${kind}-375.png`), fullPage: true });
                    await check("375 px", async () => {
                        // The style sheet clips sideways overflow of html and body, which would make
                        // a too-wide page look narrow while cutting off what sticks out; measure
                        // with the clipping lifted, so that only the tables' own scrolling boxes
                        // may be wide.
                        const width = await page.evaluate(() => {
                            for (const e of [document.documentElement, document.body]) e.style.overflowX = "visible";
                            return document.documentElement.scrollWidth;
                        });
                        assert.ok(width <= 375, `the page is ${width} px wide and scrolls sideways`);
                    });
                    await check("errors", () => errors.length === 0 || assert.fail(errors.join("\n")));
                    if (findings.length > 0) assert.fail(findings.join("\n\n"));
                } finally {
                    await page.close();
                }
            });
        }
    });
}

function describeViolations(violations) {
    return violations
        .map((v) => {
            const nodes = v.nodes.slice(0, 5).map((n) => `    ${n.target.join(" ")}\n      ${n.failureSummary?.replace(/\n/g, "\n      ")}`);
            const more = v.nodes.length > 5 ? `\n    ... and ${v.nodes.length - 5} more` : "";
            return `${v.id} (${v.impact}): ${v.help}\n${nodes.join("\n")}${more}`;
        })
        .join("\n");
}

// The order a reader expects of a column: figures by value before words alphabetically, the dash
// of an unrecorded figure last.
function sortKey(text) {
    if (text === "" || text === "\u2013") return null;
    const number = Number(text.replace(/^[.]/, "0."));
    return Number.isNaN(number) ? text.toLowerCase() : number;
}
function inOrder(texts, descending) {
    const keys = texts.map(sortKey);
    for (let i = 1; i < keys.length; i++) {
        const a = keys[i - 1], b = keys[i];
        if (b === null) continue;
        if (a === null) return false;
        if (typeof a !== typeof b) {
            if ((typeof a === "number") === descending) return false;
            continue;
        }
        if (descending ? a < b : a > b) return false;
    }
    return true;
}

// Clicking the name column's header sorts the rows by it and a second click reverses them; a
// figure column sorts by value, not as text.
async function checkSorting(page) {
    const tableIndex = await page.evaluate(() =>
        Array.prototype.findIndex.call(document.querySelectorAll("table.sortable"), (t) => t.tBodies[0]?.rows.length >= 2));
    assert.ok(tableIndex >= 0, "no sortable table with two rows or more");
    const column = (c) =>
        page.evaluate((t, c) => Array.from(document.querySelectorAll("table.sortable")[t].tBodies[0].rows, (r) => r.cells[c].textContent.trim()), tableIndex, c);
    const header = (c) => page.evaluateHandle((t, c) => document.querySelectorAll("table.sortable")[t].tHead.rows[0].cells[c], tableIndex, c);
    const sortState = (c) => page.evaluate((t, c) => document.querySelectorAll("table.sortable")[t].tHead.rows[0].cells[c].getAttribute("aria-sort"), tableIndex, c);

    const before = await column(0);
    await (await header(0)).click();
    const ascending = await column(0);
    assert.deepEqual([...ascending].sort(), [...before].sort(), "sorting lost or duplicated rows");
    assert.ok(inOrder(ascending, false), `first click did not sort ascending: ${ascending.join(" | ")}`);
    assert.equal(await sortState(0), "ascending", "the header does not say it sorts ascending");
    await (await header(0)).click();
    assert.deepEqual(await column(0), [...ascending].reverse(), "second click did not reverse the rows");
    assert.equal(await sortState(0), "descending", "the header does not say it sorts descending");

    const lastColumn = await page.evaluate((t) => document.querySelectorAll("table.sortable")[t].tHead.rows[0].cells.length - 1, tableIndex);
    await (await header(lastColumn)).click();
    const figures = await column(lastColumn);
    assert.ok(inOrder(figures, false), `the last column did not sort ascending: ${figures.join(" | ")}`);
}
