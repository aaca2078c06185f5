// Runs the Khronos glTF validator over each file named and prints one line
// per file, "NAME errors E warnings W", then the codes and places of the
// issues found, for the export tests to read.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import validator from 'gltf-validator';

for (const file of process.argv.slice(2)) {
    const report = await validator.validateBytes(new Uint8Array(readFileSync(file)), { maxIssues: 100 });
    const issues = report.issues;
    console.log(`${basename(file)} errors ${issues.numErrors} warnings ${issues.numWarnings}`);
    for (const m of issues.messages)
        if (m.severity <= 1) console.log(`  ${m.code} ${m.pointer ?? ''} ${m.message}`);
}
